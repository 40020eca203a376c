#pragma once
// XmlView: a TransformLayout with the mode (Format / Minify) as a radio pair; every edit and mode
// change prints again. Below the compute helper's threshold at once, above it off the interface
// thread (the latest input wins). A failure shows "Invalid XML: " and the parser's message.
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/format/xml/xml_engine.h"

namespace qb::widgets {
class LiveCompute;
}

namespace qb::views {

class XmlView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit XmlView(QWidget* parent = nullptr);

  qb::widgets::TransformLayout* transform() const { return transform_; }
  qb::widgets::ChoiceGroup<qb::xml::Mode>* mode() const { return mode_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();
  void renderError();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::xml::Mode>* mode_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  std::optional<qb::Failure> failure_;  // of the result shown
};

QWidget* makeXmlFormatView(QWidget* parent);

}  // namespace qb::views
