#pragma once
// RandomNumberView: one card with Min, Max, Count, Decimals and Unique in a wrapping bar; then either
// the error notice (bad range) or the Results header (Regenerate, Copy all) over one monospace block
// holding the batch joined by ", ".
//
// The batch is derived from the five options and the regeneration counter, and is drawn again, in
// full, on opening and on every change.

#include "shell/widgets/tool_frame.h"
#include "tools/generate/number/random_number.h"
#include "tools/generate/results/generator_results.h"

#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qb::widgets {
class NumberInput;
}

namespace qb::views {

class RandomNumberView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit RandomNumberView(QWidget* parent = nullptr);

  struct Controls {
    qb::widgets::NumberInput* min;
    qb::widgets::NumberInput* max;
    qb::widgets::NumberInput* count;
    qb::widgets::NumberInput* decimals;
    QCheckBox* unique;
    QFrame* errorNotice;
    QLabel* errorText;
    QWidget* results;  // header and block
    QPushButton* regenerate;
    qb::widgets::CopyButton* copyAll;
    QLabel* block;
  };
  const Controls& controls() const { return c_; }

  const QStringList& batch() const { return batch_; }
  QString batchText() const { return batch_.join(QStringLiteral(", ")); }

 signals:
  void batchChanged();

 private:
  void regenerate();
  void retranslate();
  void showProblem();
  qb::random_number::Options options() const;

  Controls c_{};
  QLabel* minLabel_ = nullptr;
  QLabel* maxLabel_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QLabel* decimalsLabel_ = nullptr;
  QLabel* uniqueLabel_ = nullptr;
  qb::generators::ResultsHeader header_{};
  qb::random_number::Problem problem_ = qb::random_number::Problem::None;
  QStringList batch_;
  int regenerations_ = 0;
};

QWidget* makeRandomNumberView(QWidget* parent);

}  // namespace qb::views
