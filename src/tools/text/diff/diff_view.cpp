/*
 * Builds the two-text comparison page and keeps its result in step with the input. Each text or
 * mode change calls recompute, which reads both areas, drops repeated reports of a paste still
 * going in, and hands the comparison to compute_. The result comes back to publish, which shows
 * the rows or one of three notices and hides the others. The widgets in c_ are created once in the
 * constructor and then shared by these methods.
 */
#include "tools/text/diff/diff_view.h"

#include "common/text/text.h"
#include "shell/i18n/current_locale.h"
#include "shell/widgets/choice_group.h"
#include "shell/widgets/live_compute.h"
#include "shell/widgets/page_kit.h"
#include "shell/widgets/theme.h"
#include "tools/text/diff/diff_panel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qb::views {

namespace {

constexpr int kMinRows = 10;
constexpr int kMaxRows = 24;

// The page opens with a comparison already made: in Lines mode the first two lines of the samples
// differ and the closing brace is common.
const QString kOriginalSample = QStringLiteral("function greet(name) {\n  return 'hi ' + name;\n}\n");
const QString kModifiedSample =
    QStringLiteral("function greet(name, greeting = 'hi') {\n  return `${greeting} ${name}`;\n}\n");

// Converts the UTF-16 text to the bytes that diffTexts takes. The length is passed along, so a NUL
// inside the text does not end it, and WTF-8 also has a form for the unpaired surrogates a QString
// can hold.
std::string wtf8(const QString& s) {
  return qb::text::wtf8FromUtf16(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<std::size_t>(s.size()));
}

// A small round tag: "+2" in green, "-2" in red.
QLabel* makeTag(QWidget* parent, const char* colour, const char* fill) {
  auto* tag = new QLabel(parent);
  tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 9px; padding: 1px 8px;"
                                    " font-size: 12px; }")
                         .arg(QLatin1String(colour), QLatin1String(fill)));
  return tag;
}

// A notice without icon: a box of the given role holding one label.
QLabel* makeNotice(QWidget* parent, const char* role, QWidget** box) {
  auto* frame = new QFrame(parent);
  qb::widgets::setRole(frame, role);
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(12, 8, 12, 8);
  auto* label = new QLabel(frame);
  label->setWordWrap(true);
  layout->addWidget(label);
  // Starts hidden; publish decides which box is seen.
  frame->hide();
  *box = frame;
  // The caller needs both widgets: retranslate sets the label's text, while publish shows and
  // hides the box around it.
  return label;
}

QPlainTextEdit* makeArea(QWidget* parent, const QString& text) {
  // Long lines split and a large paste taken piece by piece: 10 MB no longer holds the window.
  QPlainTextEdit* area = qb::widgets::makeCodeArea(parent);
  // Tab moves to the next control instead of typing a tab character, so the keyboard can leave the
  // area.
  area->setTabChangesFocus(true);
  area->setPlainText(text);
  qb::widgets::growWithText(area, kMinRows, kMaxRows);
  return area;
}

}  // namespace

// The order matters: the widgets come first, then compute_, then the connections, and the first
// recompute last, because a small comparison may reach publish at once and publish uses the tags,
// the notice boxes and the panel.
DiffView::DiffView(QWidget* parent) : qb::widgets::ToolPage(QStringLiteral("text-diff"), parent) {
  auto* card = new QFrame(this);
  qb::widgets::setRole(card, "card");
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(12);

  auto* bar = new QHBoxLayout;
  bar->setSpacing(12);
  c_.mode = new qb::widgets::ChoiceGroup<qb::diff::Mode>(qb::diff::kModes, qb::diff::Mode::Line, card,
                                                         qb::widgets::ChoiceGroupBase::Style::Segmented);
  bar->addWidget(c_.mode);
  tags_ = new QWidget(card);
  auto* tagRow = new QHBoxLayout(tags_);
  tagRow->setContentsMargins(0, 0, 0, 0);
  tagRow->setSpacing(8);
  c_.addedTag = makeTag(tags_, "#18a058", "rgba(24,160,88,0.15)");
  c_.removedTag = makeTag(tags_, "#d03050", "rgba(208,48,80,0.13)");
  tagRow->addWidget(c_.addedTag);
  tagRow->addWidget(c_.removedTag);
  bar->addWidget(tags_);
  bar->addStretch(1);
  layout->addLayout(bar);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(12);
  QLabel* captions[2];
  // Addresses of the fields in c_, so that the loop below stores each new area directly in its
  // control.
  QPlainTextEdit** areas[2] = {&c_.original, &c_.modified};
  const QString samples[2] = {kOriginalSample, kModifiedSample};
  for (int i = 0; i < 2; ++i) {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    captions[i] = new QLabel(card);
    qb::widgets::setRole(captions[i], "caption");
    column->addWidget(captions[i]);
    *areas[i] = makeArea(card, samples[i]);
    captions[i]->setBuddy(*areas[i]);
    column->addWidget(*areas[i]);
    // Takes up the spare height when the other column is taller, which keeps caption and area at
    // the top.
    column->addStretch(1);
    columns->addLayout(column, 1);
  }
  layout->addLayout(columns);

  c_.identical = makeNotice(card, "success-notice", &identicalBox_);
  // QLabel derives from QFrame, so the QFrame rule would match the label inside as well; the
  // second rule keeps it from getting its own border and a second layer of the tint.
  identicalBox_->setStyleSheet(QStringLiteral("QFrame { background: rgba(24,160,88,0.10); border: 1px solid rgba(24,160,88,0.35);"
                                              " border-radius: 3px; } QLabel { background: transparent; border: none; }"));
  c_.tooDifferent = makeNotice(card, "warning-notice", &tooDifferentBox_);
  c_.empty = makeNotice(card, "info-notice", &emptyBox_);
  layout->addWidget(identicalBox_);
  layout->addWidget(tooDifferentBox_);
  layout->addWidget(emptyBox_);
  c_.panel = new DiffPanel(card);
  c_.panel->hide();
  layout->addWidget(c_.panel);

  body()->addWidget(card);
  body()->addStretch(1);

  compute_ = new qb::widgets::LiveCompute(this, kAtOnceLimit);
  connect(c_.original, &QPlainTextEdit::textChanged, this, &DiffView::recompute);
  connect(c_.modified, &QPlainTextEdit::textChanged, this, &DiffView::recompute);
  connect(c_.mode, &qb::widgets::ChoiceGroupBase::changed, this, &DiffView::recompute);
  // The lambda holds a copy of the array, so it can still reach the two labels after the
  // constructor's local is gone.
  qb::widgets::onLocaleChanged(this, [this, captions] {
    captions[0]->setText(qb::i18n::tr(QStringLiteral("tools.text-diff.original")));
    captions[1]->setText(qb::i18n::tr(QStringLiteral("tools.text-diff.modified")));
    retranslate();
  });
  // The samples were set before textChanged was connected, so their comparison has to be started
  // here.
  recompute();
}

// The captions are not members and get their text in the constructor's lambda. The tags hold only
// a sign and a number and need no translation.
void DiffView::retranslate() {
  c_.original->setAccessibleName(qb::i18n::tr(QStringLiteral("tools.text-diff.original")));
  c_.modified->setAccessibleName(qb::i18n::tr(QStringLiteral("tools.text-diff.modified")));
  c_.panel->setAccessibleName(qb::i18n::tr(QStringLiteral("tools.text-diff.title")));
  c_.identical->setText(qb::i18n::tr(QStringLiteral("tools.text-diff.same")));
  c_.tooDifferent->setText(qb::i18n::tr(QStringLiteral("tools.text-diff.tooDifferent")));
  c_.empty->setText(qb::i18n::tr(QStringLiteral("common.placeholder")));
}

// Runs on every text or mode change. While a paste goes in, the first call stores the texts and
// mode and starts the comparison; later calls with the same three values return early. An edit to
// the other area or a mode change in the meantime differs from the stored values and starts a new
// comparison.
void DiffView::recompute() {
  // A large paste reports its whole text as it starts, so the comparison starts then; the area's
  // further reports while the pieces go in, and the one at the end, bring the same texts again.
  const bool filling = qb::widgets::areaFilling(c_.original) || qb::widgets::areaFilling(c_.modified);
  const QString original = qb::widgets::areaText(c_.original);
  const QString modified = qb::widgets::areaText(c_.modified);
  const qb::diff::Mode mode = c_.mode->value();
  if (fillStarted_) {
    // Must be worked out before the stored texts are cleared below. The last report of a paste
    // then clears them and still returns without comparing again.
    const bool same = mode == fillMode_ && original == fillOriginal_ && modified == fillModified_;
    if (!filling) {  // keep no copy once the paste is in
      fillStarted_ = false;
      fillOriginal_.clear();
      fillModified_.clear();
    }
    if (same) return;
  }
  if (filling) {
    fillStarted_ = true;
    fillOriginal_ = original;
    fillModified_ = modified;
    fillMode_ = mode;
  }
  // The size in UTF-16 units is what counts against kAtOnceLimit. The job may run on a worker, so
  // it captures the texts and the mode by value and touches no widget.
  compute_->run<qb::diff::Diff>(
      original.size() + modified.size(),
      [original, modified, mode](std::stop_token stop) {
        // The conversion is part of the job, so with large texts its cost stays off the interface
        // thread too.
        return qb::diff::diffTexts(wtf8(original), wtf8(modified), mode, qb::diff::kDefaultMemoryBudget, std::move(stop));
      },
      [this](qb::diff::Diff diff) { publish(std::move(diff)); });
}

void DiffView::publish(qb::diff::Diff diff) {
  using qb::diff::Outcome;
  // The earlier result stays on screen and published() is not emitted.
  if (diff.outcome == Outcome::Stopped) return;  // a newer input is on its way
  const bool rows = diff.outcome == Outcome::Rows;
  tags_->setVisible(rows);
  c_.addedTag->setText(QStringLiteral("+%1").arg(diff.added));
  c_.removedTag->setText(QStringLiteral("-%1").arg(diff.removed));
  c_.addedTag->setAccessibleName(QStringLiteral("+%1").arg(diff.added));
  c_.removedTag->setAccessibleName(QStringLiteral("-%1").arg(diff.removed));
  identicalBox_->setVisible(diff.outcome == Outcome::Identical);
  tooDifferentBox_->setVisible(diff.outcome == Outcome::TooDifferent);
  emptyBox_->setVisible(diff.outcome == Outcome::Empty);
  // Without rows the panel still gets an empty list, which removes the old rows and ends a fill
  // still going on.
  c_.panel->setRows(rows ? std::move(diff.rows) : std::vector<qb::diff::Row>{});
  c_.panel->setVisible(rows);
  // With more than kRowsPerTurn rows, only the first piece is in the panel by now; a listener that
  // needs them all must also look at the panel's filling().
  emit published();
}

// The parent owns the view; with a null parent the caller does.
QWidget* makeDiffView(QWidget* parent) { return new DiffView(parent); }

}  // namespace qb::views
