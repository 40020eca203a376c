#pragma once
// The on/off switch of the settings view.

#include <QCheckBox>

namespace qb::shell {

// A checkable box drawn as a sliding switch; it keeps QCheckBox's keyboard handling and accessibility.
class Switch : public QCheckBox {
  Q_OBJECT
 public:
  explicit Switch(QWidget* parent = nullptr);
  QSize sizeHint() const override { return {40, 22}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace qb::shell
