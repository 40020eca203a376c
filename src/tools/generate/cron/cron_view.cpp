/*
 * Builds the cron page and keeps its two editors in step. Typed or preset text comes in through
 * setExpression and a changed row through fieldChanged. Both update states_ (setExpression only
 * when the text splits into five parts) and finish in evaluate, which refreshes the notices and
 * the run chips and then emits evaluated. showFields writes states_ into the rows under the
 * syncing_ flag, so that its own writes are not taken for edits. A change of language goes through
 * retranslate and rewrites words only.
 */
#include "tools/generate/cron/cron_view.h"

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <chrono>

namespace qb::views {

namespace cron = qb::cron;
namespace K = qb::keys::tools::cron;
using cron::FieldType;

namespace {

// Milliseconds since the Unix epoch; the constructor falls back to this clock when it is given an
// empty `now`.
std::int64_t systemNow() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The frame is returned and its label handed out through `text`, because callers show or hide the
// first and fill the second. Plain text format keeps a character such as < from being read as
// markup.
QFrame* notice(const char* role, QLabel** text, QWidget* parent) {
  auto* frame = new QFrame(parent);
  qb::widgets::setRole(frame, role);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(12, 8, 12, 8);
  *text = new QLabel(frame);
  (*text)->setWordWrap(true);
  (*text)->setTextFormat(Qt::PlainText);
  (*text)->setTextInteractionFlags(Qt::TextSelectableByMouse);
  row->addWidget(*text);
  return frame;
}

// Hands out the layout as well as the box: callers fill the layout, while showFields hides a
// type's parameters by hiding the box as one unit.
QWidget* hbox(QWidget* parent, QHBoxLayout** layout) {
  auto* box = new QWidget(parent);
  *layout = new QHBoxLayout(box);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(6);
  return box;
}

qb::widgets::NumberInput* tinyNumber(int min, int max, QWidget* parent) {
  auto* input = new qb::widgets::NumberInput(parent);
  input->setRange(min, max);
  input->setStep(1);
  input->setFixedWidth(90);
  return input;
}

}  // namespace

// The locale hook and the first setExpression stand at the end because retranslate, showFields and
// evaluate use the widgets of both cards without null checks. Qt's parent links own the widgets,
// so the stored pointers are never deleted here.
CronView::CronView(QWidget* parent, std::function<std::int64_t()> now, qb::zone::Zone zone)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::Cron, parent),
      now_(now ? std::move(now) : std::function<std::int64_t()>(&systemNow)),
      zone_(std::move(zone)) {
  // 1. Expression card.
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(12);

  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  expressionLabel_ = new QLabel(card);
  QFont bold = expressionLabel_->font();
  bold.setBold(true);
  expressionLabel_->setFont(bold);
  top->addWidget(expressionLabel_);
  c_.expression = new QLineEdit(card);
  c_.expression->setFont(qb::widgets::monoFont(13));
  c_.expression->setMaximumWidth(240);
  expressionLabel_->setBuddy(c_.expression);
  top->addWidget(c_.expression, 1);
  c_.presets = new QComboBox(card);
  c_.presets->setFixedWidth(260);
  // The items start empty and get their words in retranslate. An item's position is its index in
  // kPresets, which both retranslate and the activated handler rely on.
  for (std::size_t i = 0; i < cron::kPresets.size(); ++i) c_.presets->addItem(QString());
  // A combo box selects its first item as soon as it gets one; clearing the selection lets the
  // placeholder show.
  c_.presets->setCurrentIndex(-1);
  top->addWidget(c_.presets);
  top->addStretch(1);
  layout->addLayout(top);

  c_.descriptionNotice = notice("success-notice", &c_.description, card);
  layout->addWidget(c_.descriptionNotice);
  c_.runsRow = new QWidget(card);
  runsLayout_ = new qb::widgets::FlowLayout(c_.runsRow, 8, 6);
  runsLayout_->setContentsMargins(0, 0, 0, 0);
  runsLabel_ = new QLabel(c_.runsRow);
  qb::widgets::setRole(runsLabel_, "muted");
  runsLayout_->addWidget(runsLabel_);
  // The chips are made once, one for each run that can be shown; evaluate then only fills or hides
  // them.
  for (int i = 0; i < cron::kRunCount; ++i) {
    auto* chip = new QLabel(c_.runsRow);
    qb::widgets::setRole(chip, "code-value");
    chip->setFont(qb::widgets::monoFont(12));
    chip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    runsLayout_->addWidget(chip);
    chips_.push_back(chip);
  }
  layout->addWidget(c_.runsRow);
  c_.invalidNotice = notice("error-notice", &invalidText_, card);
  layout->addWidget(c_.invalidNotice);
  body()->addWidget(card);

  // 2. Field builder card.
  const qb::widgets::Card builder = qb::widgets::makeCard(this);
  fieldsTitle_ = builder.title;
  for (std::size_t i = 0; i < 5; ++i) {
    const cron::FieldSpec& spec = cron::kFields[i];
    FieldRow& row = c_.fields[i];
    if (i > 0) {
      auto* line = new QFrame(builder.frame);
      line->setFrameShape(QFrame::NoFrame);
      line->setFixedHeight(1);
      line->setStyleSheet(QStringLiteral("border-top: 1px dashed rgba(128,128,128,90); background: transparent;"));
      builder.body->addWidget(line);
    }
    // The field's name, then its controls in a flow that wraps below when the page is narrow.
    QHBoxLayout* rowLayout = nullptr;
    QWidget* rowBox = hbox(builder.frame, &rowLayout);
    rowLayout->setSpacing(12);
    row.label = new QLabel(rowBox);
    row.label->setFont(bold);
    row.label->setFixedWidth(56);
    row.label->setWordWrap(true);  // "Day of month" takes two lines at this width
    rowLayout->addWidget(row.label, 0, Qt::AlignTop);
    auto* controls = new QWidget(rowBox);
    auto* flow = new qb::widgets::FlowLayout(controls, 12, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(controls, 1);
    row.type = new qb::widgets::ChoiceGroup<FieldType>(cron::kFieldTypes, FieldType::Every, rowBox,
                                                       qb::widgets::ChoiceGroupBase::Style::Segmented);
    flow->addWidget(row.type);

    // One pointer serves the three parameter boxes in turn. Each hbox call overwrites it, so a box
    // must be filled before the next one is made.
    QHBoxLayout* l = nullptr;
    row.stepBox = hbox(controls, &l);
    stepLabels_[i] = new QLabel(row.stepBox);
    // A step starts at 1 whatever the field's own minimum: minutes take 1 to 59 here although
    // their values start at 0.
    row.step = tinyNumber(1, spec.max, row.stepBox);
    stepLabels_[i]->setBuddy(row.step);
    l->addWidget(stepLabels_[i]);
    l->addWidget(row.step);
    flow->addWidget(row.stepBox);

    row.rangeBox = hbox(controls, &l);
    fromLabels_[i] = new QLabel(row.rangeBox);
    row.from = tinyNumber(spec.min, spec.max, row.rangeBox);
    toLabels_[i] = new QLabel(row.rangeBox);
    row.to = tinyNumber(spec.min, spec.max, row.rangeBox);
    fromLabels_[i]->setBuddy(row.from);
    toLabels_[i]->setBuddy(row.to);
    l->addWidget(fromLabels_[i]);
    l->addWidget(row.from);
    l->addWidget(toLabels_[i]);
    l->addWidget(row.to);
    flow->addWidget(row.rangeBox);

    row.valuesBox = hbox(controls, &l);
    valuesLabels_[i] = new QLabel(row.valuesBox);
    row.values = new QLineEdit(row.valuesBox);
    row.values->setFixedWidth(160);
    // Shows two values the field accepts, such as "0,1" for minutes and "1,2" for the day of the
    // month.
    row.values->setPlaceholderText(QStringLiteral("%1,%2").arg(spec.min).arg(spec.min + 1));
    valuesLabels_[i]->setBuddy(row.values);
    l->addWidget(valuesLabels_[i]);
    l->addWidget(row.values);
    flow->addWidget(row.valuesBox);
    builder.body->addWidget(rowBox);

    // The handlers take i by value because they run long after this loop has ended. Each passes
    // fieldChanged a small edit of the state instead of touching states_ itself.
    connect(row.type, &qb::widgets::ChoiceGroupBase::changed, this, [this, i] {
      const FieldType type = c_.fields[i].type->value();
      // Only the type changes. The state's from, to, step and list stay, so going back to an
      // earlier type brings its parameters back.
      fieldChanged(i, [type](cron::FieldState& s) { s.type = type; });
    });
    connect(row.step, &qb::widgets::NumberInput::valueChanged, this, [this, i](std::optional<double> v) {
      // An emptied input counts as step 1, so the expression can still be built while a new number
      // is being typed.
      fieldChanged(i, [v](cron::FieldState& s) { s.step = v ? static_cast<int>(*v) : 1; });
    });
    connect(row.from, &qb::widgets::NumberInput::valueChanged, this, [this, i, spec](std::optional<double> v) {
      // An emptied start falls back to the field's minimum, just as an emptied end falls back to
      // its maximum below; together they span the whole field.
      fieldChanged(i, [v, spec](cron::FieldState& s) { s.from = v ? static_cast<int>(*v) : spec.min; });
    });
    connect(row.to, &qb::widgets::NumberInput::valueChanged, this, [this, i, spec](std::optional<double> v) {
      fieldChanged(i, [v, spec](cron::FieldState& s) { s.to = v ? static_cast<int>(*v) : spec.max; });
    });
    connect(row.values, &QLineEdit::textEdited, this, [this, i](const QString& text) {
      // The raw text is set along with the list because showFields displays raw when the list is
      // empty; an old raw text would otherwise reappear after the input is cleared.
      fieldChanged(i, [text](cron::FieldState& s) {
        s.type = FieldType::List;
        s.list = text.toStdString();
        s.raw = s.list;
      });
    });
  }
  body()->addWidget(builder.frame);
  body()->addStretch(1);

  // textEdited reports typing only. The setText calls in setExpression and fieldChanged therefore
  // do not come back here.
  connect(c_.expression, &QLineEdit::textEdited, this, [this](const QString& text) { setExpression(text, true); });
  connect(c_.presets, &QComboBox::activated, this, [this](int index) {
    // Like typing, activated fires on the user's choice only, so resetting the index below does
    // not call this handler again.
    if (index >= 0 && static_cast<std::size_t>(index) < cron::kPresets.size())
      setExpression(QString::fromLatin1(cron::kPresets[static_cast<std::size_t>(index)].expression), false);
    c_.presets->setCurrentIndex(-1);  // the select keeps no choice and shows its placeholder again
  });
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });

  // Fills the rows and runs the first evaluation. The evaluated signal sent here comes before a
  // caller can have connected to it.
  setExpression(QString::fromLatin1(cron::kInitialExpression), false);
}

// `fromInput` means that the text comes from the line edit itself. It is then not written back,
// since setText would move the cursor to the end while the user types.
void CronView::setExpression(const QString& text, bool fromInput) {
  expression_ = text;
  if (!fromInput && c_.expression->text() != text) c_.expression->setText(text);
  if (const auto states = cron::fieldStates(text.toStdString())) {
    states_ = *states;
    showFields();
  }
  evaluate();
}

// The expression is rebuilt from all five states, so it replaces whatever the input held. If the
// user had typed only four parts, the other four rows still supply their last values. `index` must
// be below 5.
void CronView::fieldChanged(std::size_t index, const std::function<void(cron::FieldState&)>& change) {
  // Change signals raised while showFields sets the widgets stop here; otherwise each one would
  // edit the state and start another round of showFields.
  if (syncing_) return;
  change(states_[index]);
  showFields();
  expression_ = QString::fromStdString(cron::expressionText(states_));
  c_.expression->setText(expression_);
  evaluate();
}

void CronView::showFields() {
  syncing_ = true;
  for (std::size_t i = 0; i < 5; ++i) {
    const cron::FieldState& s = states_[i];
    FieldRow& row = c_.fields[i];
    // There is no radio for a raw field, so it appears as List, and the values box shows its raw
    // text.
    const FieldType shown = s.type == FieldType::Raw ? FieldType::List : s.type;
    row.type->setValue(shown);
    row.stepBox->setVisible(shown == FieldType::Step);
    row.rangeBox->setVisible(shown == FieldType::Range);
    row.valuesBox->setVisible(shown == FieldType::List);
    // A field being typed into keeps its own text (an emptied input stays empty).
    if (!row.step->hasFocus()) row.step->setValue(s.step);
    if (!row.from->hasFocus()) row.from->setValue(s.from);
    if (!row.to->hasFocus()) row.to->setValue(s.to);
    const QString values = QString::fromStdString(s.list.empty() ? s.raw : s.list);
    // Equal text is not set again, which leaves the cursor and selection of the input alone.
    if (row.values->text() != values && !row.values->hasFocus()) row.values->setText(values);
  }
  syncing_ = false;
}

// Recomputes everything from expression_, reading the clock once per call so that all runs count
// from the same moment.
void CronView::evaluate() {
  const std::string locale = qb::i18n::CurrentLocale::instance().code().toStdString();
  evaluation_ = cron::evaluate(expression_.toStdString(), cron::languageForLocale(locale), zone_, now_());
  runs_.clear();
  for (const std::string& run : evaluation_.runs) runs_.push_back(QString::fromStdString(run));
  // Either the description and runs or the error notice is visible, never both.
  c_.descriptionNotice->setVisible(evaluation_.valid);
  c_.runsRow->setVisible(evaluation_.valid);
  c_.invalidNotice->setVisible(!evaluation_.valid);
  c_.description->setText(QString::fromStdString(evaluation_.description));
  for (std::size_t i = 0; i < chips_.size(); ++i) {
    // A valid expression can come with no runs; then all chips are hidden and only the row's label
    // remains.
    const bool shown = i < static_cast<std::size_t>(runs_.size());
    chips_[i]->setVisible(shown);
    if (shown) chips_[i]->setText(runs_[static_cast<qsizetype>(i)]);
  }
  // Sent last, so a listener finds the widgets, runs() and valid() already up to date.
  emit evaluated();
}

// A change of language changes only the words: the runs stay as they were computed.
void CronView::describeAgain() {
  // With an invalid expression there is no description to translate. This also covers a call made
  // before the first evaluation, as `valid` starts out false.
  if (!evaluation_.valid) return;
  const std::string locale = qb::i18n::CurrentLocale::instance().code().toStdString();
  // Calls describe directly instead of evaluate, which would read the clock again and move the
  // runs.
  const auto text = cron::describe(expression_.toStdString(), cron::languageForLocale(locale));
  if (text) {
    evaluation_.description = text.value();
    c_.description->setText(QString::fromStdString(evaluation_.description));
  }
}

// Sets every text that depends on the language; the constructor leaves these labels empty.
void CronView::retranslate() {
  using qb::i18n::tr;
  expressionLabel_->setText(tr(K::expression));
  c_.expression->setAccessibleName(expressionLabel_->text());
  c_.presets->setPlaceholderText(tr(K::presets));
  c_.presets->setAccessibleName(tr(K::presets));
  for (std::size_t i = 0; i < cron::kPresets.size(); ++i) {
    const cron::Preset& p = cron::kPresets[i];
    c_.presets->setItemText(static_cast<int>(i), tr(QString::fromLatin1(p.key)) + QStringLiteral("  (") +
                                                      QString::fromLatin1(p.expression) + QLatin1Char(')'));
  }
  runsLabel_->setText(tr(K::nextRuns));
  invalidText_->setText(tr(K::invalid));
  fieldsTitle_->setText(tr(K::fields));
  for (std::size_t i = 0; i < 5; ++i) {
    FieldRow& row = c_.fields[i];
    row.label->setText(tr(QString::fromLatin1(cron::kFields[i].labelKey)));
    row.type->setAccessibleName(row.label->text());
    stepLabels_[i]->setText(tr(K::stepLabel));
    // The visible label says only what the parameter is and repeats in every row, so the
    // accessible name puts the field's name before it.
    row.step->setAccessibleName(row.label->text() + QStringLiteral(" · ") + stepLabels_[i]->text());
    fromLabels_[i]->setText(tr(K::fromLabel));
    row.from->setAccessibleName(row.label->text() + QStringLiteral(" · ") + fromLabels_[i]->text());
    toLabels_[i]->setText(tr(K::toLabel));
    row.to->setAccessibleName(row.label->text() + QStringLiteral(" · ") + toLabels_[i]->text());
    valuesLabels_[i]->setText(tr(K::valuesLabel));
    row.values->setAccessibleName(row.label->text() + QStringLiteral(" · ") + valuesLabels_[i]->text());
  }
  describeAgain();
}

// The view gets the default clock and local zone; `parent` owns it, or the caller does when
// `parent` is null.
QWidget* makeCronView(QWidget* parent) { return new CronView(parent); }

}  // namespace qb::views
