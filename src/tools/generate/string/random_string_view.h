#pragma once
// RandomStringView: one card with Length, Count and the extra characters above five pool check
// boxes; then either the "Error" notice (empty pool) or the Results header (Regenerate, Copy all)
// with one row and copy button per string.
//
// The batch is derived from length, count, the pool options and the regeneration counter, and is
// drawn again, in full, on opening and on every change (each keystroke in the extra characters too).

#include "shell/widgets/tool_frame.h"
#include "tools/generate/string/random_string.h"
#include "tools/generate/results/generator_results.h"

#include <QStringList>

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace qb::widgets {
class NumberInput;
}

namespace qb::views {

class RandomStringView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit RandomStringView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::NumberInput* length;
    qb::widgets::NumberInput* count;
    QLineEdit* extra;
    QCheckBox* lowercase;
    QCheckBox* uppercase;
    QCheckBox* digits;
    QCheckBox* symbols;
    QCheckBox* excludeAmbiguous;
    QFrame* emptyPoolNotice;
    QWidget* resultsHeader;
    QPushButton* regenerate;
    qb::widgets::CopyButton* copyAll;
  };
  const Controls& controls() const { return c_; }

  const QStringList& batch() const { return batch_; }
  QString batchText() const { return batch_.join(QLatin1Char('\n')); }
  qb::widgets::CopyButton* rowCopyButton(int index) const;

 signals:
  void batchChanged();

 private:
  void regenerate();
  void showBatch(bool emptyPool);
  void retranslate();
  qb::random_string::Options options() const;

  Controls c_{};
  QLabel* lengthLabel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* extraLabel_ = nullptr;
  qb::generators::ResultsHeader header_{};
  QLabel* errorText_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  struct Row {
    QWidget* box;
    QLabel* text;
    qb::widgets::CopyButton* copy;
  };
  std::vector<Row> rows_;  // kept and reused; only the first batch_.size() are shown
  QStringList batch_;
  int regenerations_ = 0;
};

QWidget* makeRandomStringView(QWidget* parent);

}  // namespace qb::views
