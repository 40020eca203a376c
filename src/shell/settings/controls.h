#pragma once
// Small controls of the settings view: the on/off switch, and the confirmation bubble that asks
// before an action is carried out ("Cancel" and "Confirm" are the kit's own texts, English in every
// interface language).

#include <QCheckBox>
#include <QFrame>
#include <QPointer>

class QLabel;
class QPushButton;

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

class ConfirmBubble : public QFrame {
  Q_OBJECT
 public:
  ConfirmBubble(const QString& text, QWidget* anchor);
  // Shows the bubble above (or below, when there is no room) the anchor and focuses Cancel.
  void popup();
  QPushButton* confirmButton() const { return confirm_; }
  QPushButton* cancelButton() const { return cancel_; }

 signals:
  void confirmed();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPointer<QWidget> anchor_;
  QLabel* text_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* confirm_ = nullptr;
};

}  // namespace qb::shell
