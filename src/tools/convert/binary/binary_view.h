#pragma once
// BinaryView: the source base, the number, and its four bases in CopyFields. The fields use the
// large-value mode, so a 100,000-digit number shows a cut-short value (copied whole) and the window
// keeps answering; the conversion itself takes milliseconds, and from the compute helper's size
// threshold on it runs off the interface thread.
#include "shell/widgets/choice_group.h"
#include "shell/widgets/tool_frame.h"
#include "tools/convert/binary/radix_engine.h"

class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

namespace qb::widgets {
class LiveCompute;
}

namespace qb::views {

class BinaryView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit BinaryView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::ChoiceGroup<qb::radix::Base>* base = nullptr;
    QLineEdit* input = nullptr;
    QLabel* error = nullptr;
    std::vector<qb::widgets::CopyField*> fields;
  };
  const Controls& controls() const { return controls_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  void recompute();
  void show(const qb::radix::Conversion& c);
  void renderTexts();
  void showInvalid();

  Controls controls_;
  QLabel* baseLabel_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  bool invalid_ = false;
  QVBoxLayout* cardBody_ = nullptr;
  QSpacerItem* errorGap_ = nullptr;  // 12 px above the error line, only while it shows
};

QWidget* makeBinaryView(QWidget* parent);

}  // namespace qb::views
