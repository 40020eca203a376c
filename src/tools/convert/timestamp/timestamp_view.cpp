// The timestamp tool's view. It holds the texts and amounts the user typed and the last clock
// reading; everything shown is recomputed from them by the engine on every change and clock tick.
// One Converter is built per view: its ICU calendar and relative-time formatters are costly to make
// and cheap to use.

#include "tools/convert/timestamp/timestamp_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "shell/widgets/tool_frame.h"

namespace qb::views {

namespace {

namespace ts = qb::timestamp;
using qb::widgets::Card;
using qb::widgets::CopyField;
using qb::widgets::makeCard;
using qb::widgets::makeErrorLine;
using qb::widgets::makeGrid;
using qb::widgets::makeTextInput;
using qb::widgets::showError;

namespace K = qb::keys::tools::timestamp;
// The index is shared: entry i names amounts_[i], amountLabels_[i] and c_.amounts[i], and
// updateCalc() passes the amounts to Duration in this same order. Index 2 is days in all of them,
// so a reordering has to be made everywhere at once.
constexpr qb::i18n::Key kAmountKeys[6] = {K::years, K::months, K::days, K::hours, K::minutes, K::seconds};

QString text(qb::i18n::Key key) { return qb::i18n::tr(key); }

// fromStdString decodes UTF-8, so localised wording with non-ASCII letters reaches the fields
// intact.
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

// Amounts from 1e15 on all move the result out of the valid range, so this bound changes no result.
constexpr double kMaxAmount = 1e15;

}  // namespace

// The steps depend on their order: build() creates the controls that the later calls dereference.
// retranslate() already runs updateTimestamp() and updateDatetime(), so only the clock and the
// arithmetic are left to fill in here.
TimestampView::TimestampView(QWidget* parent, timestamp::Clock clock, const std::string& zoneId)
    : QWidget(parent), clock_(std::move(clock)), converter_(zoneId) {
  // A caller may pass an empty clock. The fallback has to be in place before the first reading on
  // the next line.
  if (!clock_) clock_ = ts::systemClock();
  clockMs_ = clock_();
  build();
  retranslate();
  updateClock();
  updateCalc();  // the arithmetic result of first display
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });
}

TimestampView::~TimestampView() = default;

// Runs once, from the constructor. Fields and labels are created with empty texts, and
// retranslate() words them, so that a locale change can reword them without rebuilding the page.
void TimestampView::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* page = new qb::widgets::ToolPage(qb::catalogue::ToolId::Timestamp, this);
  outer->addWidget(page);
  QVBoxLayout* body = page->body();
  body->setSpacing(14);

  // 1. Current timestamp, with "Now" at the right of the header.
  Card clockCard = makeCard(page);
  cardTitles_[0] = clockCard.title;
  c_.now = new QPushButton(clockCard.frame);
  qb::widgets::setRole(c_.now, "text");
  qb::widgets::setButtonSize(c_.now, qb::widgets::ButtonSize::Tiny);
  c_.now->setCursor(Qt::PointingHandCursor);
  clockCard.header->addWidget(c_.now);
  c_.clockSeconds = new CopyField(QString());
  c_.clockMillis = new CopyField(QString());
  // The two ticking fields: fixed in size, so that a tick repaints them and nothing else.
  c_.clockSeconds->setTicking(QStringLiteral("000000000000"));
  // The templates have 12 and 15 digits, two more than present readings such as 1700000000 and
  // 1700000000000 need.
  c_.clockMillis->setTicking(QStringLiteral("000000000000000"));
  clockCard.body->addWidget(makeGrid(clockCard.frame, {c_.clockSeconds, c_.clockMillis}));
  body->addWidget(clockCard.frame);

  // 2. Timestamp -> datetime.
  Card tsCard = makeCard(page);
  cardTitles_[1] = tsCard.title;
  c_.timestamp = makeTextInput(tsCard.frame);
  tsCard.body->addWidget(c_.timestamp);
  c_.timestampError = makeErrorLine(tsCard.frame);
  // The error label sits inside a container of its own, and it is the container that goes into the
  // layout. Adding the label itself would take it out of that container.
  tsCard.body->addWidget(c_.timestampError->parentWidget());
  c_.local = new CopyField(QString());
  c_.utc = new CopyField(QString());
  c_.iso = new CopyField(QString());
  c_.relative = new CopyField(QString());
  c_.timestampResults = makeGrid(tsCard.frame, {c_.local, c_.utc, c_.iso, c_.relative});
  // Hidden until updateTimestamp() finds a valid input; tick() later relies on this same flag.
  c_.timestampResults->hide();
  tsCard.body->addWidget(c_.timestampResults);
  body->addWidget(tsCard.frame);

  // 3. Datetime -> timestamp.
  Card dateCard = makeCard(page);
  cardTitles_[2] = dateCard.title;
  c_.datetime = makeTextInput(dateCard.frame);
  dateCard.body->addWidget(c_.datetime);
  c_.datetimeError = makeErrorLine(dateCard.frame);
  dateCard.body->addWidget(c_.datetimeError->parentWidget());
  c_.datetimeSeconds = new CopyField(QString());
  c_.datetimeMillis = new CopyField(QString());
  c_.datetimeResults = makeGrid(dateCard.frame, {c_.datetimeSeconds, c_.datetimeMillis});
  c_.datetimeResults->hide();
  dateCard.body->addWidget(c_.datetimeResults);
  body->addWidget(dateCard.frame);

  // 4. Date arithmetic.
  Card calcCard = makeCard(page);
  cardTitles_[3] = calcCard.title;
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  direction_ = new qb::widgets::ChoiceGroup<ts::Direction>(ts::kDirections, ts::Direction::Add, calcCard.frame);
  // qobject_cast gives null if the group's button is not a radio button, and the pointer is used
  // below in the tab order.
  c_.add = qobject_cast<QRadioButton*>(direction_->buttonFor(ts::Direction::Add));
  c_.sub = qobject_cast<QRadioButton*>(direction_->buttonFor(ts::Direction::Sub));
  c_.baseNote = new QLabel(calcCard.frame);
  qb::widgets::setRole(c_.baseNote, "hint");
  row->addWidget(direction_, 0, Qt::AlignVCenter);
  row->addWidget(c_.baseNote, 0, Qt::AlignVCenter);
  row->addStretch(1);
  calcCard.body->addLayout(row);

  auto* amountGrid = new QGridLayout;
  amountGrid->setHorizontalSpacing(10);
  amountGrid->setVerticalSpacing(4);
  for (int i = 0; i < 6; ++i) {
    amountLabels_[i] = new QLabel(calcCard.frame);
    qb::widgets::setRole(amountLabels_[i], "hint");
    // Number inputs with minimum 0; fractions may be typed (they count as the arithmetic says), and
    // an emptied input has no value, which counts as 0.
    auto* edit = new qb::widgets::NumberInput(calcCard.frame);
    // Amounts are never negative; going back in time is expressed by the direction alone.
    edit->setRange(0, kMaxAmount);
    edit->setDecimals(6);
    // Set before valueChanged is connected: a signal here would reach updateCalc() while the
    // result fields it writes are still null.
    edit->setValue(0.0);
    amountLabels_[i]->setBuddy(edit);
    c_.amounts[i] = edit;
    amountGrid->addWidget(amountLabels_[i], 0, i);
    amountGrid->addWidget(edit, 1, i);
    amountGrid->setColumnStretch(i, 1);
    // The index is captured by value, because the handler runs long after the loop has ended.
    // Storing the amount comes first, as updateCalc() reads amounts_ and not the inputs.
    connect(edit, &qb::widgets::NumberInput::valueChanged, this, [this, i](std::optional<double> v) {
      amounts_[i] = v.value_or(0.0);
      updateCalc();
    });
  }
  calcCard.body->addLayout(amountGrid);
  c_.calcLocal = new CopyField(QString());
  c_.calcSeconds = new CopyField(QString());
  c_.calcResults = makeGrid(calcCard.frame, {c_.calcLocal, c_.calcSeconds});
  calcCard.body->addWidget(c_.calcResults);
  body->addWidget(calcCard.frame);
  body->addStretch(1);

  // The timer is only prepared here. showEvent() starts it and hideEvent() stops it, so a hidden
  // view does no work each second.
  c_.ticker = new QTimer(this);
  c_.ticker->setInterval(1000);
  connect(c_.ticker, &QTimer::timeout, this, &TimestampView::tick);
  connect(c_.now, &QPushButton::clicked, this, &TimestampView::pressNow);
  // textChanged also fires when the text is set by code, which is how pressNow() gets its results
  // updated without calling the update methods. textEdited would miss that case.
  connect(c_.timestamp, &QLineEdit::textChanged, this, &TimestampView::updateTimestamp);
  connect(c_.datetime, &QLineEdit::textChanged, this, &TimestampView::updateDatetime);
  connect(direction_, &qb::widgets::ChoiceGroupBase::changed, this, [this] { updateCalc(); });

  // Keyboard order follows the cards top to bottom.
  QWidget* order[] = {c_.now, c_.timestamp, c_.datetime, c_.add, c_.sub, c_.amounts[0], c_.amounts[1],
                      c_.amounts[2], c_.amounts[3], c_.amounts[4], c_.amounts[5]};
  // Each call links one neighbouring pair, so the loop starts at 1: eleven controls make ten
  // links.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Runs at construction and again on each locale change, so it must stay repeatable and must leave
// what the user typed untouched.
void TimestampView::retranslate() {
  cardTitles_[0]->setText(text(K::current));
  cardTitles_[1]->setText(text(K::ts2date));
  cardTitles_[2]->setText(text(K::date2ts));
  cardTitles_[3]->setText(text(K::calc));
  c_.now->setText(text(K::now));
  c_.clockSeconds->setLabel(text(K::secondsLabel));
  c_.clockMillis->setLabel(text(K::msLabel));
  c_.timestamp->setPlaceholderText(text(K::tsPlaceholder));
  c_.timestamp->setAccessibleName(text(K::ts2date));
  c_.timestamp->setAccessibleDescription(text(K::tsPlaceholder));
  c_.local->setLabel(text(K::local));
  c_.utc->setLabel(text(K::utc));
  c_.iso->setLabel(text(K::iso));
  c_.relative->setLabel(text(K::relative));
  c_.datetime->setPlaceholderText(text(K::datePlaceholder));
  c_.datetime->setAccessibleName(text(K::date2ts));
  c_.datetime->setAccessibleDescription(text(K::datePlaceholder));
  c_.datetimeSeconds->setLabel(text(K::secondsLabel));
  c_.datetimeMillis->setLabel(text(K::msLabel));
  c_.baseNote->setText(text(K::base) + QStringLiteral(": ") + text(K::now));
  for (int i = 0; i < 6; ++i) {
    amountLabels_[i]->setText(text(kAmountKeys[i]));
    c_.amounts[i]->setAccessibleName(text(kAmountKeys[i]));
  }
  c_.calcLocal->setLabel(text(K::local));
  c_.calcSeconds->setLabel(text(K::secondsLabel));
  // The error lines and the relative text are worded in the locale too.
  updateTimestamp();
  // updateCalc() is not needed here: its values are produced without a locale, it has no error
  // line, and its labels were set above.
  updateDatetime();
}

// The last reading may be old, since the ticker stands still while the view is hidden. Refreshing
// at once avoids showing it until the first timeout, up to a second later.
void TimestampView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  clockMs_ = clock_();
  updateClock();
  updateTimestamp();
  // Starting a QTimer that already runs restarts it, so a repeated show event does not double the
  // ticks.
  c_.ticker->start();
}

void TimestampView::hideEvent(QHideEvent* event) {
  c_.ticker->stop();
  QWidget::hideEvent(event);
}

// The clock is read anew instead of adding 1000 to the last reading, so late or skipped timeouts
// do not add up to an error.
void TimestampView::tick() {
  clockMs_ = clock_();
  updateClock();
  // Only the relative text follows the present moment, and only while it is shown.
  if (!c_.timestampResults->isHidden()) {
    // The parsed moment is not stored anywhere, so it is taken again from the text, the one source
    // for this card.
    const ts::Parsed p = ts::parseTimestamp(c_.timestamp->text().toStdString());
    if (p.valid()) {
      const std::string locale = qb::i18n::CurrentLocale::instance().code().toStdString();
      c_.relative->setValue(fromUtf8(converter_.relativeText(p.ms, clock_(), locale)));
    }
  }
}

// Both fields come from the one stored reading and so cannot disagree: 1700000000999 is shown as
// 1700000000 seconds and 1700000000999 milliseconds.
void TimestampView::updateClock() {
  c_.clockSeconds->setValue(QString::number(ts::floorSeconds(clockMs_)));
  c_.clockMillis->setValue(QString::number(clockMs_));
}

// The results follow through the textChanged connections. QLineEdit emits nothing when the new
// text equals the old one, in which case the results already on display simply stay.
void TimestampView::pressNow() {
  const std::int64_t now = clock_();
  c_.timestamp->setText(QString::number(ts::floorSeconds(clockMs_)));
  c_.datetime->setText(fromUtf8(converter_.localText(now)));
}

// Validity and invalidity are asked separately: an input that is neither shows no error and no
// results.
void TimestampView::updateTimestamp() {
  const ts::Parsed p = ts::parseTimestamp(c_.timestamp->text().toStdString());
  showError(c_.timestampError, p.invalid() ? text(K::invalidTs) : QString());
  // Copied after showError() so that a screen reader gets the current wording; the name empties
  // again along with the error.
  c_.timestampError->setAccessibleName(c_.timestampError->text());
  c_.timestampResults->setVisible(p.valid());
  // p.ms is used only past this point. The fields keep their earlier values, but their grid is
  // hidden by now.
  if (!p.valid()) return;
  const std::string locale = qb::i18n::CurrentLocale::instance().code().toStdString();
  c_.local->setValue(fromUtf8(converter_.localText(p.ms)));
  c_.utc->setValue(fromUtf8(ts::utcText(p.ms)));
  c_.iso->setValue(fromUtf8(ts::isoText(p.ms)));
  // Measured against a fresh reading, since typing falls between ticks and clockMs_ may be most of
  // a second old.
  c_.relative->setValue(fromUtf8(converter_.relativeText(p.ms, clock_(), locale)));
}

// Works like updateTimestamp(), but parses through converter_, which was built with the zone,
// because a typed local datetime names a moment only within a zone.
void TimestampView::updateDatetime() {
  const ts::Parsed p = converter_.parseDatetime(c_.datetime->text().toStdString());
  showError(c_.datetimeError, p.invalid() ? text(K::invalidDate) : QString());
  c_.datetimeError->setAccessibleName(c_.datetimeError->text());
  c_.datetimeResults->setVisible(p.valid());
  if (!p.valid()) return;
  c_.datetimeSeconds->setValue(QString::number(ts::floorSeconds(p.ms)));
  c_.datetimeMillis->setValue(QString::number(p.ms));
}

// Called for the first display and on each change of an amount or of the direction. The base is
// the clock reading at the moment of the call.
void TimestampView::updateCalc() {
  const ts::Duration d{amounts_[0], amounts_[1], amounts_[2], amounts_[3], amounts_[4], amounts_[5]};
  const ts::Direction direction = direction_->value();
  const auto result = converter_.shift(clock_(), d, direction);
  // A shift without a result hides the grid and gives no message; the return below keeps the empty
  // optional from being dereferenced.
  c_.calcResults->setVisible(result.has_value());
  if (!result) return;
  c_.calcLocal->setValue(fromUtf8(converter_.localText(*result)));
  c_.calcSeconds->setValue(QString::number(ts::floorSeconds(*result)));
}

// Uses the constructor's defaults: the system clock and an empty zone id.
QWidget* makeTimestampView(QWidget* parent) { return new TimestampView(parent); }

}  // namespace qb::views
