#include "shell/widgets/wrap.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <cmath>
#include <QTextBlock>
#include <QTextDocument>

namespace qb::widgets {

namespace {
constexpr auto kWordWrap = QTextOption::WrapAtWordBoundaryOrAnywhere;
constexpr auto kAnywhere = QTextOption::WrapAnywhere;
}  // namespace

bool hasLongRun(QStringView text, int limit) {
  int run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (++run > limit) {
      return true;
    }
  }
  return false;
}

void prepareWrapFor(QPlainTextEdit* edit, QStringView text) {
  if (edit->lineWrapMode() == QPlainTextEdit::NoWrap) return;
  const auto wanted = text.size() > kLongRun && hasLongRun(text) ? kAnywhere : kWordWrap;
  if (edit->wordWrapMode() != wanted) edit->setWordWrapMode(wanted);
}

void installFastWrap(QPlainTextEdit* edit) {
  if (edit->property("qbFastWrap").toBool()) return;
  edit->setProperty("qbFastWrap", true);
  edit->setWordWrapMode(kWordWrap);
  // contentsChange comes before the document layout sees the change, so the mode is right before
  // the first line is broken.
  QObject::connect(edit->document(), &QTextDocument::contentsChange, edit, [edit](int position, int, int added) {
    if (edit->lineWrapMode() == QPlainTextEdit::NoWrap) return;
    QTextDocument* doc = edit->document();
    if (edit->wordWrapMode() == kAnywhere) {
      if (doc->characterCount() <= kLongRun) edit->setWordWrapMode(kWordWrap);
      return;
    }
    QTextBlock block = doc->findBlock(position);
    const QTextBlock last = doc->findBlock(position + added);
    while (block.isValid()) {
      if (block.length() > kLongRun && hasLongRun(block.text())) {
        edit->setWordWrapMode(kAnywhere);
        return;
      }
      if (block == last) break;
      block = block.next();
    }
  });
}

QString rawDocumentText(const QTextDocument* document) {
  QString text = document->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

}  // namespace qb::widgets

namespace qb::widgets {

SpacedTextLayout::SpacedTextLayout(QTextDocument* document, qreal lineHeightFactor)
    : QPlainTextDocumentLayout(document), factor_(lineHeightFactor) {
  updateStep();
}

void SpacedTextLayout::updateStep() {
  const QFont font = document()->defaultFont();
  const QFontMetricsF fm(font);
  const qreal size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  step_ = qMax(static_cast<int>(std::ceil(fm.height())), qRound(size * factor_));
  // One half leading for every line, from the main face: a line drawn in a taller fallback face
  // (CJK) keeps the same baseline grid instead of shifting by a pixel or two.
  half_ = std::floor((step_ - fm.height()) / 2);
  ascent_ = fm.ascent();
}

void SpacedTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
  // A new default font (the edit's font changed) comes through here as a change of everything.
  if (from == 0 && charsRemoved == 0) updateStep();
  QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

int SpacedTextLayout::lineStep() const { return step_; }

void SpacedTextLayout::chooseWrapFor(const QTextBlock& block) const {
  // Qt lays a block out in places the edit's own signals do not reach first: setPlainText() selects
  // the whole new text (which lays out its first block) before the document reports the change.
  // A long run laid out with word-boundary wrapping takes minutes, so the document switches to
  // wrapping anywhere here, just before the first layout of such a block. The edit's fast-wrap
  // handler makes the same decision from the same block when the change is reported.
  QTextDocument* doc = document();
  QTextOption option = doc->defaultTextOption();
  if (option.wrapMode() != kWordWrap) return;
  if (!hasLongRun(block.text())) return;
  option.setWrapMode(kAnywhere);
  doc->setDefaultTextOption(option);
}

QRectF SpacedTextLayout::blockBoundingRect(const QTextBlock& block) const {
  if (block.isValid() && block.length() > kLongRun && block.layout()->lineCount() == 0) chooseWrapFor(block);
  QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block);
  if (!block.isValid() || !block.isVisible()) return rect;
  QTextLayout* layout = block.layout();
  const int lines = layout->lineCount();
  if (lines == 0) return rect;
  const int step = step_;
  const qreal half = half_;
  // Baselines on a grid of `step`: a line whose fallback face rises higher moves up by the difference.
  auto wantedY = [&](const QTextLine& line, int i) { return half + static_cast<qreal>(i) * step - (line.ascent() - ascent_); };
  const QTextLine first = layout->lineAt(0);
  const QTextLine last = layout->lineAt(lines - 1);
  if (first.y() != wantedY(first, 0) || last.y() != wantedY(last, lines - 1)) {
    for (int i = 0; i < lines; ++i) {
      QTextLine line = layout->lineAt(i);
      line.setPosition(QPointF(line.x(), wantedY(line, i)));
    }
  }
  const qreal margin = block.next().isValid() ? 0 : document()->documentMargin();
  rect.setHeight(static_cast<qreal>(lines) * step + margin);
  return rect;
}

void installSpacedLayout(QPlainTextEdit* edit, qreal lineHeightFactor) {
  if (qobject_cast<SpacedTextLayout*>(edit->document()->documentLayout())) return;
  QTextDocument* old = edit->document();
  const QString text = old->isEmpty() ? QString() : rawDocumentText(old);
  auto* doc = new QTextDocument(edit);
  doc->setDocumentLayout(new SpacedTextLayout(doc, lineHeightFactor));
  doc->setDefaultFont(edit->font());
  doc->setDefaultTextOption(old->defaultTextOption());
  doc->setDocumentMargin(old->documentMargin());
  doc->setUndoRedoEnabled(old->isUndoRedoEnabled());
  if (!text.isEmpty()) doc->setPlainText(text);
  edit->setDocument(doc);
}

int codeLineStep(const QPlainTextEdit* edit) {
  if (auto* spaced = qobject_cast<SpacedTextLayout*>(edit->document()->documentLayout())) return spaced->lineStep();
  return edit->fontMetrics().lineSpacing();
}

}  // namespace qb::widgets
