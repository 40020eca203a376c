#pragma once
// The one on/off switch (a pill with a sliding knob) of the interface, with an optional caption.
// It is a check box underneath: keyboard (Space), accessibility (a checkable button named by its
// caption) and toggled() all behave as a QCheckBox does; a click anywhere on it toggles it.
//
//   Switch()                       the pill alone (settings: "Enable shortcut" is a label beside it)
//   Switch(caption)                caption after the pill (UUID: "Uppercase")
//   setCaptionBefore(true)         caption before the pill (JSON: "Sort keys")
//   setCompact(true)               a smaller pill (28 × 16) for option bars
//   setCaptionColor(colour)        a caption colour other than the text colour

#include <QCheckBox>
#include <QColor>

namespace qb::widgets {

class Switch : public QCheckBox {
  Q_OBJECT
 public:
  explicit Switch(QWidget* parent = nullptr);
  explicit Switch(const QString& caption, QWidget* parent = nullptr);
  void setCaptionBefore(bool before);
  void setCompact(bool compact);
  void setCaptionColor(const QColor& color);  // invalid: the theme's text colour
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  QSize track() const;
  int gap() const;
  bool before_ = false;
  bool compact_ = false;
  QColor captionColor_;
};

}  // namespace qb::widgets
