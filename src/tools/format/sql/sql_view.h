#pragma once
// The SQL formatter's view: a ToolPage holding a card with a TransformLayout whose options bar has
// the mode, the dialect drop-down and the uppercase-keywords switch. Every edit and option change
// formats again through LiveCompute: at once on the interface thread below its size threshold, off
// it above, where only the latest input's result is shown.

#include <QString>
#include <QWidget>

#include "shell/widgets/tool_frame.h"
#include "tools/format/sql/sql_engine.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;

namespace qb::widgets {
class LiveCompute;
template <class E>
class ChoiceGroup;
}  // namespace qb::widgets

namespace qb::views {

class SqlView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit SqlView(QWidget* parent = nullptr);
  ~SqlView() override;

  struct Controls {
    qb::widgets::TransformLayout* transform;
    QRadioButton* format;
    QRadioButton* minify;
    QComboBox* dialect;
    QCheckBox* uppercase;
  };
  const Controls& controls() const { return controls_; }
  bool busy() const;  // a large input is being formatted off the interface thread

 signals:
  void resultApplied();  // the result of the latest input and options is on the page

 private:
  struct Computed {
    QString output;
    qb::Failure failure;
    bool failed = false;
  };

  qb::sql::Options options() const;
  void recompute();
  void compute(const QString& input);
  void apply(const Computed& result);
  void renderTexts();

  Controls controls_{};
  qb::widgets::ChoiceGroup<qb::sql::Mode>* mode_ = nullptr;
  QLabel* dialectLabel_ = nullptr;
  qb::widgets::LiveCompute* compute_ = nullptr;
  qb::Failure failure_;
};

}  // namespace qb::views
