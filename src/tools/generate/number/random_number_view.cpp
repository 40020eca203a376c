/*
 * Shows a form for a range, a count, decimal places and uniqueness, with a freshly drawn batch or
 * an error notice below it. The constructor builds the controls, connects them and makes the first
 * draw. After that, a changed input or a press of the button runs one path: the fields become
 * options, the engine draws, the number texts are stored and shown, and either the notice or the
 * results become visible. A locale change only rewrites texts from the stored state, so the batch
 * on screen stays as it is.
 */
#include "tools/generate/number/random_number_view.h"

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/switch.h"
#include "shell/widgets/theme.h"
#include "tools/generate/results/generator_results.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cfloat>
#include <cmath>

namespace qb::views {

namespace rn = qb::random_number;
namespace K = qb::keys::tools::random_number;

namespace {

qb::widgets::NumberInput* numberField(double min, double max, double value, int decimals, QWidget* parent) {
  auto* input = new qb::widgets::NumberInput(parent);
  input->setRange(min, max);
  input->setDecimals(decimals);
  input->setStep(1);
  input->setValue(value);
  input->setFixedWidth(130);
  return input;
}

}  // namespace

RandomNumberView::RandomNumberView(QWidget* parent)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::RandomNumber, parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(12);

  // 1. Options bar. Min and Max take any number, fractions included.
  auto* bar = new qb::widgets::FlowLayout(nullptr, 12, 12);
  minLabel_ = new QLabel(card);
  // Ends within 1e15 lie below 2^53, where the engine can add offsets to doubles exactly.
  c_.min = numberField(-1e15, 1e15, 1, 6, card);
  bar->addWidget(qb::widgets::captioned(minLabel_, c_.min, card));
  maxLabel_ = new QLabel(card);
  c_.max = numberField(-1e15, 1e15, 100, 6, card);
  bar->addWidget(qb::widgets::captioned(maxLabel_, c_.max, card));
  countLabel_ = new QLabel(card);
  // Two decimals can be typed here although a count is whole; the engine truncates, so 2.75 draws
  // 2 numbers.
  c_.count = numberField(rn::kMinCount, rn::kMaxCount, 10, 2, card);
  bar->addWidget(qb::widgets::captioned(countLabel_, c_.count, card));
  decimalsLabel_ = new QLabel(card);
  c_.decimals = numberField(rn::kMinDecimals, rn::kMaxDecimals, 0, 0, card);
  bar->addWidget(qb::widgets::captioned(decimalsLabel_, c_.decimals, card));
  uniqueLabel_ = new QLabel(card);
  c_.unique = new qb::widgets::Switch(card);
  bar->addWidget(qb::widgets::captioned(uniqueLabel_, c_.unique, card));
  layout->addLayout(bar);

  // 2. The error notice.
  const qb::generators::Notice notice = qb::generators::makeNotice(card, "error-notice");
  c_.errorNotice = notice.frame;
  c_.errorText = notice.text;
  c_.errorText->setWordWrap(true);
  layout->addWidget(c_.errorNotice);

  // 3. Results header and the block.
  c_.results = new QWidget(card);
  auto* results = new QVBoxLayout(c_.results);
  results->setContentsMargins(0, 0, 0, 0);
  results->setSpacing(8);
  // The header is kept whole because retranslate() passes it on, while c_ holds the same two
  // buttons for the connections and for controls().
  header_ = qb::generators::makeResultsHeader(c_.results);
  c_.regenerate = header_.regenerate;
  c_.copyAll = header_.copyAll;
  results->addWidget(header_.box);
  c_.block = new QLabel(c_.results);
  qb::widgets::setRole(c_.block, "code-value");
  c_.block->setFont(qb::widgets::monoFont(13));
  // By default a label guesses from its content whether it is rich text; this fixes it to plain.
  c_.block->setTextFormat(Qt::PlainText);
  c_.block->setWordWrap(true);
  c_.block->setContentsMargins(8, 6, 8, 6);
  results->addWidget(c_.block);
  layout->addWidget(c_.results);

  body()->addWidget(card);
  body()->addStretch(1);

  // Connected only after the starting values are set, so filling the fields does not draw; the
  // first batch comes from the call at the end.
  for (qb::widgets::NumberInput* input : {c_.min, c_.max, c_.count, c_.decimals})
    connect(input, &qb::widgets::NumberInput::valueChanged, this, &RandomNumberView::regenerate);
  connect(c_.unique, &QCheckBox::toggled, this, &RandomNumberView::regenerate);
  connect(c_.regenerate, &QPushButton::clicked, this, [this] {
    ++regenerations_;
    regenerate();
  });
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });

  regenerate();
}

rn::Options RandomNumberView::options() const {
  // The values fill the struct by position: min, max, count, decimals, unique. The first four
  // share a type, so a changed field order would still compile and mix them up.
  return {c_.min->value(), c_.max->value(), c_.count->value(), c_.decimals->value(), c_.unique->isChecked()};
}

void RandomNumberView::regenerate() {
  const rn::Batch result = rn::generate(options());
  problem_ = result.problem;
  // The batch must be refilled before batchText() is used below, since that joins batch_. With a
  // problem the engine returns no numbers, so the text is empty.
  batch_.clear();
  for (const std::string& n : result.numbers) batch_.push_back(QString::fromStdString(n));
  // Breaks only after ", ", and anywhere inside a number too long for the line.
  QString shown;
  for (const QChar ch : batchText()) {
    shown += ch;
    // U+200B is a zero-width space, which lets the label wrap at that point. It goes into the
    // shown text only; the copy button and batchText() get the numbers without it.
    if (ch != QLatin1Char(' ')) shown += QChar(0x200B);
  }
  c_.block->setText(shown);
  c_.copyAll->setCopyText(batchText());  // disabled while the batch is empty
  showProblem();
  // Emitted last, so a listener finds the batch, the block and the notice already up to date.
  emit batchChanged();
}

// Works from the stored problem_, so a locale change can reword the notice without a new draw.
void RandomNumberView::showProblem() {
  const bool failed = problem_ != rn::Problem::None;
  c_.errorNotice->setVisible(failed);
  c_.results->setVisible(!failed);
  // problemKey() returns a null pointer for Problem::None, so the code below must not run without
  // a problem.
  if (!failed) return;
  const double count = c_.count->value().value_or(0);
  // Truncated as in the draw: a count of 5.75 is reported as 5.
  const QString n = QString::number(static_cast<long long>(std::trunc(count)));
  c_.errorText->setText(qb::i18n::tr(QString::fromLatin1(rn::problemKey(problem_)), {{QStringLiteral("n"), n}}));
}

void RandomNumberView::retranslate() {
  using qb::i18n::tr;
  minLabel_->setText(tr(K::min));
  // Each accessible name is read back from its caption, so the caption has to be set first.
  c_.min->setAccessibleName(minLabel_->text());
  maxLabel_->setText(tr(K::max));
  c_.max->setAccessibleName(maxLabel_->text());
  countLabel_->setText(tr(qb::keys::common::count));
  c_.count->setAccessibleName(countLabel_->text());
  decimalsLabel_->setText(tr(K::decimals));
  c_.decimals->setAccessibleName(decimalsLabel_->text());
  uniqueLabel_->setText(tr(K::unique));
  c_.unique->setAccessibleName(uniqueLabel_->text());
  qb::generators::retranslate(header_, tr(K::results));
  showProblem();
}

QWidget* makeRandomNumberView(QWidget* parent) { return new RandomNumberView(parent); }

}  // namespace qb::views
