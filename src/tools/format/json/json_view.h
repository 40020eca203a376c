#pragma once
// The JSON formatter's view: a ToolPage holding a TransformLayout whose options bar has the mode,
// the indent and the sort-keys switch, and the "Valid JSON" tag. A valid text whose printed form
// would pass kMaxShownBytes is not printed: a notice gives its size and offers to switch to Minify
// (the tag still says the text is valid). Nesting beyond the engine's limit is a notice of its own,
// not "Invalid JSON". Every edit and option change
// computes the output again through LiveCompute: inputs below kSyncLimit at once on the interface
// thread; larger ones off it, one computation at a time, where a result that a newer edit overtook
// is dropped.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "shell/widgets/tool_frame.h"
#include "tools/format/json/json_engine.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb::widgets {
class LiveCompute;
template <class E>
class ChoiceGroup;
}

namespace qb::views {

class JsonView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit JsonView(QWidget* parent = nullptr);
  ~JsonView() override;

  // Inputs up to this many UTF-16 code units are computed on the interface thread.
  static constexpr qsizetype kSyncLimit = 2 * 1024 * 1024;
  // The largest printed text the output pane is given, in UTF-8 bytes: past this, a text pane's
  // memory (UTF-16 text, layout) runs to gigabytes.
  static constexpr std::uint64_t kMaxShownBytes = std::uint64_t{32} << 20;

  qb::widgets::TransformLayout* transform() const { return transform_; }
  QRadioButton* formatButton() const;
  QRadioButton* minifyButton() const;
  QRadioButton* indentButton(qb::json::Indent indent) const;
  QCheckBox* sortKeysSwitch() const { return sortKeys_; }
  QLabel* validTag() const { return validTag_; }
  // The notice shown in place of an output too large to show, and its button.
  QWidget* tooLargeNotice() const { return tooLargeNotice_; }
  QLabel* tooLargeText() const { return tooLargeText_; }
  QPushButton* switchToMinifyButton() const { return switchToMinify_; }
  bool busy() const;  // a large input is being computed

 signals:
  // The result of the latest input and options is on the page (output, error line, tag).
  void resultApplied();

 private:
  struct Computed {
    QString output;
    QString error;
    bool valid = false;
    bool tooLarge = false;
    bool tooDeep = false;
    std::uint64_t outputBytes = 0;
  };

  qb::json::Options options() const;
  void recompute();  // with the input pane's text
  void compute(const QString& input);
  static Computed computed(const qb::json::Result& r);
  void apply(const Computed& result);
  void renderTexts();
  void renderNotices();
  void updateOptionVisibility();

  qb::widgets::TransformLayout* transform_ = nullptr;
  qb::widgets::ChoiceGroup<qb::json::Mode>* mode_ = nullptr;
  qb::widgets::ChoiceGroup<qb::json::Indent>* indent_ = nullptr;
  QCheckBox* sortKeys_ = nullptr;
  QLabel* validTag_ = nullptr;
  QString collationLocale_;
  QString error_;  // the engine's message of the result shown, without the "Invalid JSON" prefix
  bool tooDeep_ = false;
  bool tooLarge_ = false;
  std::uint64_t outputBytes_ = 0;
  QWidget* tooLargeNotice_ = nullptr;
  QLabel* tooLargeText_ = nullptr;
  QPushButton* switchToMinify_ = nullptr;

  // Interface-thread computation.
  qb::json::Formatter formatter_;
  qb::json::Result result_;
  // Background computation: one at a time, with its own formatter that outlives the view if need be.
  std::shared_ptr<qb::json::Formatter> workerFormatter_;
  qb::widgets::LiveCompute* compute_ = nullptr;
};

}  // namespace qb::views
