#pragma once
// A number field with bounds, following the interface's rule for number inputs:
//  - a typed value within the bounds is taken at once (valueChanged);
//  - a typed value outside the bounds is not taken while typing, and is set to the nearest bound when
//    the field loses focus or Enter is pressed;
//  - an emptied field has no value (value() is empty) until something is typed again;
//  - an unfinished text ("-", ".") is put back to the current value on focus loss or Enter.
// Up and Down (and the − / + buttons) step by step(), within the bounds. Only characters that can
// form a number can be typed; the decimal separator is always ".".

#include <QLineEdit>

#include <optional>

class QToolButton;

namespace qb::widgets {

class NumberInput : public QLineEdit {
  Q_OBJECT
 public:
  explicit NumberInput(QWidget* parent = nullptr);

  void setRange(double minimum, double maximum);
  double minimum() const { return min_; }
  double maximum() const { return max_; }
  // Digits after the point that may be typed; 0 (the default) allows whole numbers only.
  void setDecimals(int decimals);
  int decimals() const { return decimals_; }
  void setStep(double step);
  double step() const { return step_; }
  void setStepButtons(bool shown);  // the − / + buttons inside the field (shown by default)

  std::optional<double> value() const { return value_; }
  bool hasValue() const { return value_.has_value(); }
  // Sets the value (clamped to the bounds) or empties the field; emits nothing.
  void setValue(std::optional<double> value);
  void stepBy(int steps);

  // The text a value is shown with.
  QString format(double value) const;

 signals:
  // Every value taken: typed within the bounds, snapped to a bound, stepped, or emptied (nullopt).
  void valueChanged(std::optional<double> value);

 public:
  // Narrow enough for six fields in a row of the smallest page: room for a few digits beside the
  // step buttons (Qt's own minimum reserves the widest glyph of the face, several digits' worth).
  QSize minimumSizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void onTextEdited(const QString& text);
  void commit();
  void take(std::optional<double> value);
  std::optional<double> parse(const QString& text) const;
  void renderIcons();
  double min_ = -1e15;
  double max_ = 1e15;
  int decimals_ = 0;
  double step_ = 1;
  std::optional<double> value_;
  void placeButtons();
  QToolButton* minus_ = nullptr;
  QToolButton* plus_ = nullptr;
};

}  // namespace qb::widgets
