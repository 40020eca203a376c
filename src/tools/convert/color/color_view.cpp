// ColorView; see color_view.h. The card is at most 560 px wide; the swatch's fill is the HEX output
// or grey when there is no colour.
#include "tools/convert/color/color_view.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "shell/i18n/current_locale.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/wtf8.h"
#include "tools/convert/color/color_engine.h"

namespace qb::views {

// Strong focus lets both Tab and a click reach the swatch; paintEvent draws the focus ring itself.
ColorSwatch::ColorSwatch(QWidget* parent) : QAbstractButton(parent) {
  setFixedSize(64, 64);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ColorSwatch::setColor(const QColor& color) {
  color_ = color;
  update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The one-pixel pen is centred on its path, so the half-pixel inset makes the outline cover
  // whole edge pixels instead of being cut off at the widget's border.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(QColor(0x80, 0x80, 0x80, 0x60), 1));
  p.setBrush(color_);
  p.drawRoundedRect(box, 10, 10);
  if (hasFocus()) {
    // A ring in the text colour with a window-coloured line inside, visible on any fill (an accent
    // ring would vanish on the accent-green default colour).
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(qb::widgets::colors().text, 2));
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 9, 9);
    p.setPen(QPen(qb::widgets::colors().window, 1));
    // The insets make the two strokes meet: the two-pixel ring is centred 1.5 px from the edge and
    // covers 0.5 to 2.5, this line is centred at 3 and covers 2.5 to 3.5.
    p.drawRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), 8, 8);
  }
}

ColorView::ColorView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("color"), parent) {
  qb::widgets::Card card = qb::widgets::makeCard(this);
  card.frame->setMaximumWidth(560);
  card.title->hide();

  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  controls_.swatch = new ColorSwatch(card.frame);
  row->addWidget(controls_.swatch);
  controls_.input = qb::widgets::makeTextInput(card.frame);
  controls_.input->setMaximumWidth(220);
  // Format examples, the same in every locale.
  controls_.input->setPlaceholderText(QStringLiteral("#18A058 / 18A058 / 1A8"));
  controls_.input->setAccessibleName(controls_.input->placeholderText());
  // Set before textChanged is connected, since recompute uses the error line, gap and fields that
  // are created further down.
  controls_.input->setText(QStringLiteral("#18a058"));
  row->addWidget(controls_.input, 1);
  row->addStretch();
  card.body->addLayout(row);

  controls_.error = qb::widgets::makeErrorLine(card.frame);
  errorGap_ = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  card.body->addItem(errorGap_);
  card.body->addWidget(controls_.error->parentWidget());
  cardBody_ = card.body;

  // The fields follow the order of kLabels; recompute pairs them with its values by index.
  for (const char* label : qb::color::kLabels)
    controls_.fields.push_back(new qb::widgets::CopyField(QString::fromLatin1(label), QString(), card.frame));
  card.body->addSpacing(12);
  card.body->addWidget(qb::widgets::makeGrid(card.frame, controls_.fields, 2));

  body()->addWidget(card.frame);
  body()->addStretch(1);

  connect(controls_.input, &QLineEdit::textChanged, this, &ColorView::recompute);
  connect(controls_.swatch, &ColorSwatch::clicked, this, &ColorView::openDialog);
  qb::widgets::onLocaleChanged(this, [this] {
    const QString picker = qb::i18n::tr(QStringLiteral("tools.color.picker"));
    controls_.swatch->setAccessibleName(picker);
    controls_.swatch->setToolTip(picker);
    // The error message is translated too, so it has to be rendered again.
    recompute();
  });
}

// Runs directly on every text change, because parsing gives up on long input early. "1A8" is read
// as 11AA88, so the swatch becomes (17, 170, 136); blank text empties the fields and turns the
// swatch grey without an error.
void ColorView::recompute() {
  const qb::color::Reading r = qb::color::read(qb::widgets::toEngineText(controls_.input->text()));
  const std::string* values[] = {&r.out.hex, &r.out.rgb, &r.out.hsl, &r.out.hsv};
  for (std::size_t i = 0; i < controls_.fields.size(); ++i)
    controls_.fields[i]->setValue(QString::fromStdString(*values[i]));
  qb::widgets::showError(controls_.error, r.invalid ? qb::i18n::tr(QStringLiteral("tools.color.invalidColor")) : QString());
  errorGap_->changeSize(0, r.invalid ? 12 : 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
  // A layout doesn't notice a spacer's changeSize by itself; without this the gap would keep its
  // old height.
  cardBody_->invalidate();
  controls_.swatch->setColor(r.color ? QColor(r.color->r, r.color->g, r.color->b) : QColor(0x88, 0x88, 0x88));
}

// Writes only the text; the fields and swatch follow through textChanged and recompute. An invalid
// colour leaves everything as it was.
void ColorView::pick(const QColor& color) {
  if (!color.isValid()) return;
  picker_ = color;
  controls_.input->setText(color.name(QColor::HexRgb).toUpper());
}

// The dialog is built and connected on first use, then reused, so each signal stays connected
// once.
void ColorView::openDialog() {
  if (!dialog_) {
    dialog_ = new QColorDialog(this);
    dialog_->setWindowTitle(qb::i18n::tr(QStringLiteral("tools.color.picker")));
    connect(dialog_, &QColorDialog::currentColorChanged, this, &ColorView::pick);
    connect(dialog_, &QColorDialog::colorSelected, this, &ColorView::pick);
    // Cancel takes back what the dialog changed while it was open.
    connect(dialog_, &QColorDialog::rejected, this, [this] {
      // Restored by hand, as setting the text runs recompute, which leaves picker_ alone.
      picker_ = pickerBefore_;
      controls_.input->setText(textBefore_);
    });
  }
  // Taken at every opening, so that Cancel returns to the state just before this one.
  pickerBefore_ = picker_;
  textBefore_ = controls_.input->text();
  {
    // Presetting the dialog is not a pick: the text stays as typed.
    const QSignalBlocker quiet(dialog_);
    dialog_->setCurrentColor(picker_);
  }
  // Returns at once; the choice arrives through the signals connected above.
  dialog_->open();
}

QWidget* makeColorView(QWidget* parent) { return new ColorView(parent); }

}  // namespace qb::views
