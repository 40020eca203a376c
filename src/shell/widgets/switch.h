#pragma once
// An on/off switch (a pill with a sliding knob), for settings such as "Enable shortcut". It is a
// check box underneath: keyboard (Space), accessibility (a checkable button named by its text) and
// toggled() all behave as a QCheckBox does. The text, if any, follows the pill.

#include <QCheckBox>

namespace qb::widgets {

class Switch : public QCheckBox {
  Q_OBJECT
 public:
  explicit Switch(QWidget* parent = nullptr);
  explicit Switch(const QString& text, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};

}  // namespace qb::widgets
