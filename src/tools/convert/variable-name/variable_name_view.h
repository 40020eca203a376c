#pragma once
// VariableNameView: a one-line input above the eight naming styles in two columns (FieldsFrame).
// With no word in the input no field shows at all.
#include "shell/widgets/tool_frame.h"

namespace qb::widgets {
class FieldsFrame;
class LiveCompute;
}

namespace qb::views {

class VariableNameView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit VariableNameView(QWidget* parent = nullptr);

  qb::widgets::FieldsFrame* frame() const { return frame_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute(const QString& text);

  qb::widgets::FieldsFrame* frame_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

QWidget* makeVariableNameView(QWidget* parent);

}  // namespace qb::views
