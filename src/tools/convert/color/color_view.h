#pragma once
// ColorView: a swatch that opens the colour dialog, the colour text, and the four notations.
// Typing reads the text through the engine; the dialog's every change (continuously while dragging)
// writes its colour back into the text in upper case; Cancel restores the text and the picker colour
// of the moment the dialog opened. The dialog keeps the last picked colour: typing never moves it.
#include <QAbstractButton>
#include <QColor>
#include <QStringList>

#include "shell/widgets/tool_frame.h"

class QColorDialog;
class QLabel;
class QLineEdit;
class QSpacerItem;
class QVBoxLayout;

namespace qb::views {

// The 64 x 64 swatch: a button that paints itself as a rounded square of its colour with a thin
// grey border (a style sheet would not hold its size against the theme's button rules).
class ColorSwatch : public QAbstractButton {
  Q_OBJECT
 public:
  explicit ColorSwatch(QWidget* parent = nullptr);
  void setColor(const QColor& color);
  QColor color() const { return color_; }
  QSize sizeHint() const override { return {64, 64}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace qb::views

namespace qb::views {

class ColorView : public qb::widgets::ToolPage {
  Q_OBJECT
 public:
  explicit ColorView(QWidget* parent = nullptr);

  struct Controls {
    ColorSwatch* swatch = nullptr;
    QLineEdit* input = nullptr;
    QLabel* error = nullptr;  // the error line's label (its parent box is what shows)
    std::vector<qb::widgets::CopyField*> fields;
  };
  const Controls& controls() const { return controls_; }
  QColor pickerColor() const { return picker_; }
  QColorDialog* dialog() const { return dialog_; }  // null until the swatch is first clicked

  // As the dialog does on each change.
  void pick(const QColor& color);

 private:
  void recompute();
  void openDialog();

  Controls controls_;
  QColor picker_{0x18, 0xa0, 0x58};
  QColorDialog* dialog_ = nullptr;
  QColor pickerBefore_;  // as the dialog was opened, for Cancel
  QString textBefore_;
  QVBoxLayout* cardBody_ = nullptr;
  QSpacerItem* errorGap_ = nullptr;  // 12 px above the error line, only while it shows
};

QWidget* makeColorView(QWidget* parent);

}  // namespace qb::views
