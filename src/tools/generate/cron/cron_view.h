#pragma once
// CronView: the expression card (expression input, presets, then the description and the five next
// runs, or "Invalid cron expression") over the field builder card (one row per field: type radios and
// the type's parameters).
//
// Two linked editors: typing an expression of exactly five parts derives all five field states anew
// (other texts leave the rows as they are); changing a row merges the change into its field state and
// rebuilds the whole expression from the five rows. Validity, description and runs follow every
// change of the expression; the description also follows the interface language. The runs are taken
// from the moment of the change and do not move on while the view stays open.

#include "common/zone/zone.h"
#include "shell/widgets/tool_frame.h"
#include "tools/generate/cron/builder.h"

#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace qb::widgets {
template <class E>
class ChoiceGroup;
class FlowLayout;
class NumberInput;
}  // namespace qb::widgets

namespace qb::views {

class CronView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  // `now` gives the present moment in milliseconds; `zone` is the local zone (tests pass their own).
  explicit CronView(QWidget* parent = nullptr, std::function<std::int64_t()> now = {},
                    qb::zone::Zone zone = qb::zone::Zone::local());

  struct FieldRow {
    QLabel* label;
    qb::widgets::ChoiceGroup<qb::cron::FieldType>* type;
    QWidget* stepBox;
    qb::widgets::NumberInput* step;
    QWidget* rangeBox;
    qb::widgets::NumberInput* from;
    qb::widgets::NumberInput* to;
    QWidget* valuesBox;
    QLineEdit* values;
  };
  struct Controls {
    QLineEdit* expression;
    QComboBox* presets;
    QFrame* descriptionNotice;
    QLabel* description;
    QWidget* runsRow;
    QFrame* invalidNotice;
    std::array<FieldRow, 5> fields;
  };
  const Controls& controls() const { return c_; }

  QString expression() const { return expression_; }
  const QStringList& runs() const { return runs_; }
  bool valid() const { return evaluation_.valid; }
  const std::array<qb::cron::FieldState, 5>& fieldStates() const { return states_; }

 signals:
  void evaluated();

 private:
  void setExpression(const QString& text, bool fromInput);
  void evaluate();
  void describeAgain();
  void showFields();
  void fieldChanged(std::size_t index, const std::function<void(qb::cron::FieldState&)>& change);
  void retranslate();

  Controls c_{};
  QLabel* expressionLabel_ = nullptr;
  QLabel* runsLabel_ = nullptr;
  QLabel* invalidText_ = nullptr;
  QLabel* fieldsTitle_ = nullptr;
  std::array<QLabel*, 5> stepLabels_{}, fromLabels_{}, toLabels_{}, valuesLabels_{};
  qb::widgets::FlowLayout* runsLayout_ = nullptr;
  std::vector<QLabel*> chips_;

  std::function<std::int64_t()> now_;
  qb::zone::Zone zone_;
  QString expression_;
  std::array<qb::cron::FieldState, 5> states_{};
  qb::cron::Evaluation evaluation_;
  QStringList runs_;
  bool syncing_ = false;  // the builder's widgets are being set from the states: no change events
};

QWidget* makeCronView(QWidget* parent);

}  // namespace qb::views
