#pragma once
// BinaryView: the source base, the number, and its four bases in CopyFields. The fields use the
// large-value mode, so a 100,000-digit number shows a cut-short value (copied whole) and the window
// keeps answering; the conversion itself takes milliseconds, and from the compute helper's size
// threshold on it runs off the interface thread, together with turning the digits into QStrings.
#include <QString>

#include <array>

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

  // The input takes numbers of up to this many characters.
  static constexpr int kMaxDigits = 300'000;
  // A field shows at most this many digits of a longer value, then "…" (the copy button copies the
  // whole value): laying out four wrapped labels of the kit's larger limit held the window for
  // about 40 ms whenever a long result arrived.
  static constexpr int kShownDigits = 2048;

  struct Controls {
    qb::widgets::ChoiceGroup<qb::radix::Base>* base = nullptr;
    QLineEdit* input = nullptr;
    QLabel* error = nullptr;
    std::vector<qb::widgets::CopyField*> fields;
  };
  const Controls& controls() const { return controls_; }
  qb::widgets::LiveCompute* compute() const { return compute_; }

 private:
  // A conversion as the fields show it.
  struct Shown {
    std::array<QString, 4> digits;
    bool invalid = false;
  };
  void recompute();
  void show(const Shown& shown);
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
