/*
 * Builds a page that turns its input widgets into a batch of random strings and shows one string
 * per row. Every input change and every click on Regenerate runs regenerate(), which reads the
 * widgets through options(), lets the engine draw a whole new batch, stores it in batch_ and calls
 * showBatch(). That order matters, because showBatch() sizes and fills the rows from batch_. Row
 * widgets are kept from one batch to the next and merely hidden when there are too many. Texts are
 * set apart from the batch in retranslate(), so a change of language draws no new strings.
 */
#include "tools/generate/string/random_string_view.h"

#include "common/keys.h"
#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/flow_layout.h"
#include "shell/widgets/number_input.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "tools/generate/results/generator_results.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qb::views {

namespace rs = qb::random_string;
namespace K = qb::keys::tools::random_string;

namespace {

// A small grey label above its input, naming it for assistive technology too.
QWidget* labelled(QLabel* label, QWidget* input, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  qb::widgets::setRole(label, "field-label");
  label->setBuddy(input);
  column->addWidget(label);
  column->addWidget(input);
  return box;
}

// Used for both Length and Count, so they share one rule for fractions: 2.5 stays in the field as
// typed, and clampedSize() in the engine makes it 2.
qb::widgets::NumberInput* countField(double min, double max, double value, QWidget* parent) {
  auto* input = new qb::widgets::NumberInput(parent);
  input->setRange(min, max);
  input->setDecimals(2);  // a fraction may be typed and is truncated; the buttons step by whole ones
  input->setStep(1);
  input->setValue(value);
  return input;
}

}  // namespace

RandomStringView::RandomStringView(QWidget* parent)
    : qb::widgets::ToolPage(qb::catalogue::ToolId::RandomString, parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(12);

  // 1. Length, Count and the extra characters (spanning two of four columns).
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(10);
  lengthLabel_ = new QLabel(card);
  c_.length = countField(rs::kMinLength, rs::kMaxLength, 16, card);
  grid->addWidget(labelled(lengthLabel_, c_.length, card), 0, 0);
  countLabel_ = new QLabel(card);
  c_.count = countField(rs::kMinCount, rs::kMaxCount, 5, card);
  grid->addWidget(labelled(countLabel_, c_.count, card), 0, 1);
  extraLabel_ = new QLabel(card);
  c_.extra = qb::widgets::makeTextInput(card);
  grid->addWidget(labelled(extraLabel_, c_.extra, card), 0, 2, 1, 2);
  // Equal stretch gives Length and Count about a quarter of the width each and the extra
  // characters the remaining half.
  for (int column = 0; column < 4; ++column) grid->setColumnStretch(column, 1);
  layout->addLayout(grid);

  // 2. The pool check boxes.
  auto* boxes = new qb::widgets::FlowLayout(nullptr, 16, 4);
  // The starting states below, like the 16 and 5 above, repeat the defaults of rs::Options.
  // options() overwrites every field, so the widgets decide what the first batch looks like.
  const auto box = [&](bool checked) {
    auto* b = new QCheckBox(card);
    b->setChecked(checked);
    boxes->addWidget(b);
    return b;
  };
  c_.lowercase = box(true);
  c_.uppercase = box(true);
  c_.digits = box(true);
  c_.symbols = box(false);
  c_.excludeAmbiguous = box(true);
  layout->addLayout(boxes);

  // 3. The empty-pool notice, or the results header.
  const qb::generators::Notice notice = qb::generators::makeNotice(card, "warning-notice");
  c_.emptyPoolNotice = notice.frame;
  errorText_ = notice.text;
  layout->addWidget(c_.emptyPoolNotice);

  // header_ is kept whole for retranslate(); the copies in c_ point to the same widgets and serve
  // controls().
  header_ = qb::generators::makeResultsHeader(card);
  c_.resultsHeader = header_.box;
  c_.regenerate = header_.regenerate;
  c_.copyAll = header_.copyAll;
  layout->addWidget(c_.resultsHeader);

  // 4. The batch.
  rowsLayout_ = new QVBoxLayout;
  rowsLayout_->setSpacing(4);
  layout->addLayout(rowsLayout_);

  body()->addWidget(card);
  body()->addStretch(1);

  // Connected only after the starting values are set, so building the page does not draw a batch
  // for each of them. textChanged also fires when code sets the text, not just when the user
  // types.
  connect(c_.length, &qb::widgets::NumberInput::valueChanged, this, &RandomStringView::regenerate);
  connect(c_.count, &qb::widgets::NumberInput::valueChanged, this, &RandomStringView::regenerate);
  connect(c_.extra, &QLineEdit::textChanged, this, &RandomStringView::regenerate);
  for (QCheckBox* b : {c_.lowercase, c_.uppercase, c_.digits, c_.symbols, c_.excludeAmbiguous})
    connect(b, &QCheckBox::toggled, this, &RandomStringView::regenerate);
  connect(c_.regenerate, &QPushButton::clicked, this, [this] {
    ++regenerations_;
    regenerate();
  });
  qb::widgets::onLocaleChanged(this, [this] { retranslate(); });

  // Has to come last: it reads every input and, through showBatch(), uses the notice, the header
  // and rowsLayout_.
  regenerate();
}

// Nothing is checked here, since the engine does the clamping. An emptied Length, for example,
// becomes 0 there and gives an empty batch without the empty-pool flag, so the results header
// stays visible above no rows.
rs::Options RandomStringView::options() const {
  rs::Options o;
  o.length = c_.length->value();
  o.count = c_.count->value();
  o.lowercase = c_.lowercase->isChecked();
  o.uppercase = c_.uppercase->isChecked();
  o.digits = c_.digits->isChecked();
  o.symbols = c_.symbols->isChecked();
  o.excludeAmbiguous = c_.excludeAmbiguous->isChecked();
  // WTF-8, not toStdString(): Qt writes a lone surrogate as '?', a character the user never typed.
  const QString extra = c_.extra->text();
  // The pointer belongs to the local extra, which must therefore live until the call returns. The
  // size counts UTF-16 units, so a character outside the basic plane counts as two.
  o.extra = qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(extra.utf16()), std::size_t(extra.size()));
  return o;
}

void RandomStringView::regenerate() {
  const rs::Batch result = rs::generate(options());
  batch_.clear();
  for (const std::string& s : result.strings) batch_.push_back(QString::fromStdString(s));
  showBatch(result.emptyPool);
  // Emitted after the rows are updated, so a listener that calls batch() or looks at the rows sees
  // the new strings in both.
  emit batchChanged();
}

// Adds rows until there are enough, then refills them from the top. After a batch of 5, a batch of
// 3 hides the last two rows, and a later batch of 8 shows them again and creates three more.
void RandomStringView::showBatch(bool emptyPool) {
  c_.emptyPoolNotice->setVisible(emptyPool);
  c_.resultsHeader->setVisible(!emptyPool);
  while (rows_.size() < static_cast<std::size_t>(batch_.size())) {
    Row row;
    row.box = new QWidget;
    auto* line = new QHBoxLayout(row.box);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    row.text = new QLabel(row.box);
    row.text->setFont(qb::widgets::monoFont(13));
    // Without this, QLabel guesses the format, and extra characters such as < and > could make a
    // string look like markup.
    row.text->setTextFormat(Qt::PlainText);
    row.text->setWordWrap(true);  // the shown text has break points everywhere (see below); copy uses the button
    line->addWidget(row.text, 1);
    row.copy = new qb::widgets::CopyButton(row.box);
    row.copy->setSize(qb::widgets::CopyButton::Size::Tiny);
    row.copy->setLabel(QString());
    // The button has no visible label, so this name stands for it. It is set here as well as in
    // retranslate(), which reaches only the rows that exist when it runs.
    row.copy->setAccessibleName(qb::i18n::tr(qb::keys::common::copy));
    line->addWidget(row.copy, 0, Qt::AlignTop);
    // Adding the box to the layout also makes it a child of the card, which then owns and deletes
    // it; rows_ holds plain pointers.
    rowsLayout_->addWidget(row.box);
    rows_.push_back(row);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const bool shown = i < static_cast<std::size_t>(batch_.size());
    if (shown) {
      const QString& s = batch_[static_cast<qsizetype>(i)];
      // A string of 256 characters without a break point wraps anywhere.
      QString breakable;
      for (const QChar ch : s) {
        breakable += ch;
        // U+200B is a zero-width space, where a line may break. None is put after a high
        // surrogate, as that would split a pair: U+1F600 is D83D DE00 and gets its break only
        // after DE00.
        if (!ch.isHighSurrogate()) breakable += QChar(0x200B);
      }
      rows_[i].text->setText(breakable);
      // Copies the string itself, without the zero-width spaces of the label.
      rows_[i].copy->setCopyText(s);
    }
    rows_[i].box->setVisible(shown);
  }
  c_.copyAll->setCopyText(batchText());  // disabled while the batch is empty
}

void RandomStringView::retranslate() {
  using qb::i18n::tr;
  lengthLabel_->setText(tr(K::length));
  c_.length->setAccessibleName(lengthLabel_->text());
  countLabel_->setText(tr(qb::keys::common::count));
  c_.count->setAccessibleName(countLabel_->text());
  extraLabel_->setText(tr(K::customChars));
  c_.extra->setAccessibleName(extraLabel_->text());
  c_.lowercase->setText(tr(K::lowercase));
  c_.uppercase->setText(tr(K::uppercase));
  c_.digits->setText(tr(K::digits));
  c_.symbols->setText(tr(K::symbols));
  c_.excludeAmbiguous->setText(tr(K::excludeSimilar));
  errorText_->setText(tr(qb::keys::common::error));
  qb::generators::retranslate(header_, tr(K::results));
  // Covers hidden rows too, because showBatch() can bring them back without naming them again.
  for (const Row& row : rows_) row.copy->setAccessibleName(tr(qb::keys::common::copy));
}

// The index runs over the rows created, not just those shown, so after a batch of 5 and then one
// of 3, index 4 still returns a hidden row's button. The test for a negative index comes before
// the cast, which would turn it into a huge number.
qb::widgets::CopyButton* RandomStringView::rowCopyButton(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < rows_.size() ? rows_[static_cast<std::size_t>(index)].copy
                                                                       : nullptr;
}

QWidget* makeRandomStringView(QWidget* parent) { return new RandomStringView(parent); }

}  // namespace qb::views
