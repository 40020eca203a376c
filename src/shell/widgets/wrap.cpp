#include "shell/widgets/wrap.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>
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

namespace {
const char kBreaksProperty[] = "qbDisplayBreaks";

// Where a line of `text` starting at `start` may be cut near `start + kSplitChars`: never between
// the halves of a surrogate pair.
qsizetype cutPoint(QStringView text, qsizetype at) {
  if (at > 0 && at < text.size() && text.at(at).isLowSurrogate()) --at;
  return at;
}

// The document positions of the block separators that stand for a literal U+2029, kept in order
// and moved with every change of the document.
class ParagraphMarks : public QObject {
 public:
  explicit ParagraphMarks(QTextDocument* document) : QObject(document) {
    setObjectName(QStringLiteral("qbParagraphMarks"));
    connect(document, &QTextDocument::contentsChange, this, [this](int position, int removed, int added) {
      if (positions.empty() || removed == added) return;  // equal counts: a format change, nothing moves
      std::vector<int> kept;
      kept.reserve(positions.size());
      for (int at : positions) {
        if (at < position) kept.push_back(at);
        else if (at >= position + removed) kept.push_back(at + added - removed);
      }
      positions.swap(kept);
    });
  }
  std::vector<int> positions;
};

ParagraphMarks* marksOf(const QTextDocument* document) {
  // Found by its name (the class has no meta-object of its own).
  return static_cast<ParagraphMarks*>(
      document->findChild<QObject*>(QStringLiteral("qbParagraphMarks"), Qt::FindDirectChildrenOnly));
}

// Whether the separator at `position` of `raw` (the document's raw text) is a literal U+2029.
bool isMarked(const ParagraphMarks* marks, const QString& raw, int position) {
  if (!marks || position < 0 || position >= raw.size() || raw.at(position) != QChar::ParagraphSeparator) return false;
  return std::binary_search(marks->positions.begin(), marks->positions.end(), position);
}

}  // namespace

void markParagraphSeparators(QTextDocument* document, int start, QStringView inserted) {
  if (!inserted.contains(QChar::ParagraphSeparator)) return;
  ParagraphMarks* marks = marksOf(document);
  if (!marks) marks = new ParagraphMarks(document);
  for (qsizetype i = 0; i < inserted.size(); ++i) {
    if (inserted.at(i) == QChar::ParagraphSeparator) marks->positions.push_back(start + static_cast<int>(i));
  }
  std::sort(marks->positions.begin(), marks->positions.end());
}

bool hasParagraphMarks(const QTextDocument* document) {
  const ParagraphMarks* marks = marksOf(document);
  return marks && !marks->positions.empty();
}

bool isContinuation(const QTextBlock& block) { return block.blockFormat().boolProperty(kContinuation); }

bool hasDisplayBreaks(const QTextDocument* document) { return document->property(kBreaksProperty).toBool(); }

QString rawDocumentText(const QTextDocument* document) {
  if (hasDisplayBreaks(document)) return rawDocumentText(document, 0, document->characterCount() - 1);
  QString text = document->toRawText();
  const ParagraphMarks* marks = marksOf(document);
  if (!marks || marks->positions.empty()) {
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
  }
  const QString raw = text;
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  for (int at : marks->positions) {
    if (isMarked(marks, raw, at)) text[at] = QChar::ParagraphSeparator;
  }
  return text;
}

QString rawDocumentText(const QTextDocument* document, int start, int end) {
  QString raw = document->toRawText();
  const ParagraphMarks* marks = marksOf(document);
  start = std::clamp(start, 0, static_cast<int>(raw.size()));
  end = std::clamp(end, start, static_cast<int>(raw.size()));
  QString text;
  text.reserve(end - start);
  const bool breaks = hasDisplayBreaks(document);
  // Block formats are shared: remember the answer per format index rather than reading each one.
  std::vector<std::pair<int, bool>> known;
  auto continues = [&known](const QTextBlock& b) {
    const int index = b.blockFormatIndex();
    for (const auto& [i, yes] : known) {
      if (i == index) return yes;
    }
    const bool yes = isContinuation(b);
    known.emplace_back(index, yes);
    return yes;
  };
  QTextBlock block = document->findBlock(start);
  int from = start;
  while (from < end && block.isValid()) {
    const int blockEnd = block.position() + block.length() - 1;  // its separator
    const int upto = std::min(end, blockEnd);
    text.append(QStringView(raw).mid(from, upto - from));
    if (upto == blockEnd && upto < end) {
      const QTextBlock next = block.next();
      if (!(breaks && next.isValid() && continues(next))) {
        text.append(isMarked(marks, raw, blockEnd) ? QChar::ParagraphSeparator : QChar(QLatin1Char('\n')));
      }
    }
    from = blockEnd + 1;
    block = block.next();
  }
  return text;
}

bool splitLongBlocks(QTextDocument* document, int from, int to) {
  QTextBlock block = document->findBlock(from);
  const QTextBlock last = document->findBlock(to);
  std::vector<QTextBlock> longBlocks;
  while (block.isValid()) {
    if (block.length() > 2 * kSplitChars) longBlocks.push_back(block);
    if (block == last) break;
    block = block.next();
  }
  if (longBlocks.empty()) return false;
  document->setProperty(kBreaksProperty, true);
  document->setProperty(kSplittingProperty, true);
  QTextCursor cursor(document);
  // An area whose history is empty (a text set by the program) gets no undo step for the breaks.
  const bool undo = document->isUndoRedoEnabled() && document->isUndoAvailable();
  const bool wasEnabled = document->isUndoRedoEnabled();
  if (!undo) document->setUndoRedoEnabled(false);
  if (undo) cursor.joinPreviousEditBlock();
  else cursor.beginEditBlock();
  // From the end, so that the positions of the blocks still to split stay valid.
  for (auto it = longBlocks.rbegin(); it != longBlocks.rend(); ++it) {
    const QString text = it->text();
    const int base = it->position();
    QTextBlockFormat format = it->blockFormat();
    format.setProperty(kContinuation, true);
    std::vector<qsizetype> cuts;
    for (qsizetype at = kSplitChars; at < text.size(); at += kSplitChars) cuts.push_back(cutPoint(text, at));
    for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
      cursor.setPosition(base + static_cast<int>(*cut));
      cursor.insertBlock(format, cursor.charFormat());
    }
  }
  cursor.endEditBlock();
  if (!undo && wasEnabled) document->setUndoRedoEnabled(true);
  document->setProperty(kSplittingProperty, false);
  return true;
}

QString lineFeeds(const QString& text) {
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return normal;
}

QString documentNewlines(const QString& text) {
  if (!text.contains(QLatin1Char('\r')) && !text.contains(QChar::ParagraphSeparator)) return text;
  QString normal = text;
  normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  normal.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return normal;
}

void insertSplitText(QTextCursor& cursor, const QString& original) {
  // Line ends are handled here, so the text must hold no other block separator than "\n".
  const QString text = documentNewlines(original);
  QTextDocument* document = cursor.document();
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  // Each piece goes in with one insertText(); the blocks after a display break take the marked format.
  // Whether the cursor's block continues a split line is tracked here rather than read back per line:
  // reading the block format costs a block lookup and a format copy per line, a tenth of the time
  // of a paste of a million short lines.
  QTextBlockFormat plain = cursor.blockFormat();
  bool inContinuation = plain.boolProperty(kContinuation);
  plain.clearProperty(kContinuation);  // a real line end starts a line of its own, wherever the paste began
  QTextBlockFormat continued = plain;
  continued.setProperty(kContinuation, true);
  qsizetype lineStart = 0;
  qsizetype pieceStart = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i <= n; ++i) {
    const bool end = i == n;
    if (!end && text.at(i) != QLatin1Char('\n')) {
      if (i - lineStart >= kSplitChars && !text.at(i).isLowSurrogate()) {
        cursor.insertText(text.mid(pieceStart, i - pieceStart));
        document->setProperty(kBreaksProperty, true);
        cursor.insertBlock(continued, cursor.charFormat());
        inContinuation = true;
        pieceStart = lineStart = i;
      }
      continue;
    }
    if (end) {
      cursor.insertText(text.mid(pieceStart, i - pieceStart));
    } else if (inContinuation) {
      // A real line end: the block after it starts a line of its own.
      cursor.insertText(text.mid(pieceStart, i - pieceStart));
      cursor.insertBlock(plain, cursor.charFormat());
      inContinuation = false;
      pieceStart = i + 1;
    }
    lineStart = i + 1;
  }
  cursor.endEditBlock();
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
  // An edit inside one block that keeps the block count is laid out at once by the base class. A
  // huge block about to be split into display pieces is not: its layout is only dropped, and the
  // pieces are laid out when they are shown.
  QTextDocument* doc = document();
  if (doc->property(kSplitsProperty).toBool() && doc->blockCount() == knownBlocks_) {
    const QTextBlock block = doc->findBlock(from);
    const QTextBlock end = doc->findBlock(qMax(0, from + charsRemoved + charsAdded - 1));
    if (block.isValid() && block.length() > 2 * kSplitChars && block == end) {
      block.layout()->clearLayout();
      emit documentSizeChanged(documentSize());
      emit update(QRectF(0., -doc->documentMargin(), 1000000000., 1000000000.));
      return;
    }
  }
  QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
  knownBlocks_ = doc->blockCount();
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
  if (block.isValid() && block.length() > kLongRun && block.layout()->lineCount() == 0) {
    // A block that is about to be split into display pieces (see splitLongBlocks) is not laid out
    // whole first: until the split, which follows the edit at once, it stands as one empty line.
    if (block.length() > 2 * kSplitChars && document()->property(kSplitsProperty).toBool()) {
      // The edit splits after every change; this only makes sure that no way around it (an undo
      // step from before, a change the edit did not see) leaves a line unshown.
      if (!splitQueued_) {
        splitQueued_ = true;
        QMetaObject::invokeMethod(const_cast<SpacedTextLayout*>(this), [this] {
          splitQueued_ = false;
          splitLongBlocks(document(), 0, document()->characterCount() - 1);
        }, Qt::QueuedConnection);
      }
      QRectF rect(0, 0, 1, step_);
      if (!block.next().isValid()) rect.setHeight(step_ + document()->documentMargin());
      return rect;
    }
    chooseWrapFor(block);
  }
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
