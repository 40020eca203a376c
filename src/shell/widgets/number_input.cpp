/*
 * Turns the text of a line edit into an optional number kept within bounds. Each text change
 * passes through onTextEdited(), which accepts only an empty field or a number in range; commit()
 * settles whatever is left on Enter or focus loss. User edits and steps both end in take(), the
 * one place that emits valueChanged. Code that rewrites the text therefore re-enters
 * onTextEdited() through textChanged before setText() returns, and take() ignores a value already
 * held. The validator only checks the form of the text and leaves the bounds to these methods.
 */
#include "shell/widgets/number_input.h"

#include <QToolButton>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QValidator>

#include <cmath>

#include "shell/widgets/icons.h"
#include "shell/widgets/theme.h"

namespace qb::widgets {

namespace {

// Lets through what can still become a number: a sign (when negatives are allowed), digits, and a
// point with at most `decimals` digits after it.
class NumberValidator : public QValidator {
 public:
  // The cast is there only because a QObject parent must be non-const; the input owns its
  // validator.
  NumberValidator(const NumberInput* input) : QValidator(const_cast<NumberInput*>(input)), input_(input) {}

  // Builds the pattern on each call, so a later setRange() or setDecimals() applies to the next
  // keystroke. With a minimum of 0 and 2 decimals, "3.14" passes, "3.141" and "-1" are refused,
  // and "." is Intermediate.
  State validate(QString& text, int&) const override {
    const bool negatives = input_->minimum() < 0;
    const int decimals = input_->decimals();
    QString pattern = negatives ? QStringLiteral("^[-+]?") : QStringLiteral("^\\+?");
    pattern += QStringLiteral("[0-9]*");
    if (decimals > 0) pattern += QStringLiteral("(\\.[0-9]{0,%1})?").arg(decimals);
    pattern += QLatin1Char('$');
    const QRegularExpression re(pattern);
    if (!re.match(text).hasMatch()) return Invalid;
    // Complete numbers are acceptable whatever their size: the bounds are applied by the field.
    static const QRegularExpression complete(QStringLiteral("^[-+]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return text.isEmpty() || complete.match(text).hasMatch() ? Acceptable : Intermediate;
  }

 private:
  const NumberInput* input_;
};

}  // namespace

NumberInput::NumberInput(QWidget* parent) : QLineEdit(parent) {
  setValidator(new NumberValidator(this));
  setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  // The buttons are for the mouse; the keyboard steps with Up and Down.
  minus_ = new QToolButton(this);
  plus_ = new QToolButton(this);
  minus_->setAccessibleName(QStringLiteral("\u2212"));
  plus_->setAccessibleName(QStringLiteral("+"));
  for (QToolButton* b : {minus_, plus_}) {
    // Without focus of their own, the buttons leave it in the field, so a click does not set off
    // commit() through focusOutEvent().
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setIconSize(QSize(14, 14));
    b->setAutoRepeat(true);
    setRole(b, "stepper");
  }
  connect(minus_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  connect(plus_, &QToolButton::clicked, this, [this] { stepBy(1); });
  // Keeps 48 pixels free on the right so that text does not run under the buttons; the sum must
  // agree with placeButtons() and setStepButtons().
  setTextMargins(0, 0, 2 * 22 + 4, 0);
  // Every change of the text counts, also one made through the accessibility interface (which sets
  // the text without an edit); the program's own setValue() already holds the value it shows.
  connect(this, &QLineEdit::textChanged, this, &NumberInput::onTextEdited);
  // The icons are tinted when they are made, so a theme change has to make them again.
  connect(&ThemeNotifier::instance(), &ThemeNotifier::changed, this, &NumberInput::renderIcons);
  renderIcons();
}

void NumberInput::renderIcons() {
  const QColor color = colors().textSecondary;
  minus_->setIcon(qb::widgets::icon(QStringLiteral("minus"), color, 14));
  plus_->setIcon(qb::widgets::icon(QStringLiteral("plus"), color, 14));
}

void NumberInput::setStepButtons(bool shown) {
  minus_->setVisible(shown);
  plus_->setVisible(shown);
  setTextMargins(0, 0, shown ? 2 * 22 + 4 : 0, 0);
}

// The buttons are in no layout, so each resize places them by hand. In a field 200 wide, minus
// starts at 152 and plus at 174, leaving 4 pixels at the edge.
void NumberInput::placeButtons() {
  const int side = 22;
  const int y = (height() - side) / 2;
  plus_->setGeometry(width() - side - 4, y, side, side);
  minus_->setGeometry(width() - 2 * side - 4, y, side, side);
}

void NumberInput::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  placeButtons();
}

QSize NumberInput::minimumSizeHint() const {
  const QSize qt = QLineEdit::minimumSizeHint();
  const QMargins text = textMargins();
  const QMargins frame = contentsMargins();
  const int width = text.left() + text.right() + frame.left() + frame.right() +
                    fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16;  // 16: the style's inner padding
  // The smaller width wins, so this can only narrow Qt's hint, never widen it.
  return {std::min(qt.width(), width), qt.height()};
}

void NumberInput::setRange(double minimum, double maximum) {
  // std::clamp needs its low bound first, so reversed bounds are swapped before they are stored.
  if (minimum > maximum) std::swap(minimum, maximum);
  min_ = minimum;
  max_ = maximum;
  if (value_ && (*value_ < min_ || *value_ > max_)) setValue(std::clamp(*value_, min_, max_));
}

void NumberInput::setDecimals(int decimals) { decimals_ = std::clamp(decimals, 0, 15); }

void NumberInput::setStep(double step) {
  // A step of zero, below zero, infinite or NaN is ignored and the previous one stays.
  if (step > 0 && std::isfinite(step)) step_ = step;
}

// Uses the C locale so that parse() can read the result back. With 3 decimals, 2.5 becomes "2.500"
// and then "2.5", and 2 loses its point as well; with none, 2.5 rounds to "3".
QString NumberInput::format(double value) const {
  if (decimals_ == 0) return QLocale::c().toString(static_cast<qlonglong>(std::llround(value)));
  QString text = QLocale::c().toString(value, 'f', decimals_);
  text.remove(QLocale::c().groupSeparator());
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // A small negative such as -0.001 at 2 decimals is trimmed from "-0.00" to "-0", which is shown
  // as plain zero.
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

// Empty and unfinished text both give nullopt, so callers that treat them differently must test
// for empty first.
std::optional<double> NumberInput::parse(const QString& text) const {
  if (text.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(text, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

void NumberInput::setValue(std::optional<double> value) {
  if (value && std::isfinite(*value)) {
    // Stored before setText(), so that the textChanged it causes finds the value already held when
    // the text reads back as the same number.
    value_ = std::clamp(*value, min_, max_);
    setText(format(*value_));
  } else {
    value_.reset();
    clear();
  }
}

void NumberInput::take(std::optional<double> value) {
  if (value == value_) return;
  value_ = value;
  emit valueChanged(value_);
}

void NumberInput::onTextEdited(const QString& text) {
  if (text.isEmpty()) {
    take(std::nullopt);
    return;
  }
  const std::optional<double> v = parse(text);
  // With a range of 10 to 50, typing "3" keeps the old value and going on to "30" takes 30.
  if (v && *v >= min_ && *v <= max_) take(v);
}

void NumberInput::commit() {
  const QString current = text();
  if (current.isEmpty()) {
    take(std::nullopt);
    return;
  }
  const std::optional<double> v = parse(current);
  if (!v) {
    // Not a number yet ("-", "."): show the value the field holds.
    setText(value_ ? format(*value_) : QString());
    return;
  }
  // With a range of 0 to 100, "250" becomes 100: setText() makes onTextEdited() take it and emit,
  // and the take() below then finds no change. "007" is merely rewritten as "7".
  const double snapped = std::clamp(*v, min_, max_);
  const QString shown = format(snapped);
  if (shown != current) setText(shown);
  take(snapped);
}

void NumberInput::stepBy(int steps) {
  if (isReadOnly() || !isEnabled()) return;
  // An empty field steps from 0, or from the bound nearest to it: with a range of 5 to 20 and a
  // step of 1, the first step up gives 6.
  const double base = value_.value_or(std::clamp(0.0, min_, max_));
  const double next = std::clamp(base + steps * step_, min_, max_);
  setText(format(next));
  // Takes the number as shown, not as computed: at 1 decimal, 1.26 is shown and held as 1.3.
  take(parse(text()));
}

void NumberInput::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up: stepBy(1); return;
    case Qt::Key_Down: stepBy(-1); return;
    case Qt::Key_PageUp: stepBy(10); return;
    case Qt::Key_PageDown: stepBy(-10); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Commits before the base class handles Enter, so that returnPressed handlers find the
      // settled text.
      commit();
      break;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberInput::focusOutEvent(QFocusEvent* event) {
  // Runs first because the base class may emit editingFinished, whose handlers should read the
  // settled value.
  commit();
  QLineEdit::focusOutEvent(event);
}

}  // namespace qb::widgets
