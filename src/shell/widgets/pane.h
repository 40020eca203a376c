#pragma once
// The text panes of TransformLayout (internal to the widgets library, not for views): the pane
// class with its exact-text copying and display breaks, and the output's display form.
//
// The output as shown may differ from the output: long lines cut into blocks, short lines grouped
// into one block (see DisplayText); the pane maps a selection back to the exact text.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextOption>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "shell/widgets/tool_frame.h"
#include "shell/widgets/wrap.h"
#include "shell/widgets/wtf8.h"

namespace qb::widgets {

constexpr qsizetype kChunk = 16384;         // longest line the output pane shows as one block
constexpr qsizetype kRowSample = 4096;      // characters laid out to learn a line's row length

// The output as shown. Lines longer than kChunk are cut into blocks at kChunk characters (never
// inside a surrogate pair), or at whole rows (see pane.cpp); `breaks` holds the display positions
// of the separators added. In an
// output above kGroupAbove, runs of short lines share one block, joined by line separators
// (U+2028, which Qt breaks a line at): a QTextDocument spends most of its time per block, in
// creating, laying out and deleting them, so a megabyte of 40-character lines fills in a few
// milliseconds instead of tens. The join keeps every position, so only `breaks` shifts positions;
// `mapped` says the shown text differs from the output at all.
// The blocks cut at whole rows: their row length, where the line it was learnt from starts, and the
// blocks (by number) holding nothing but such a piece, with their rows: the pane can count those
// rows without laying the blocks out.
struct RowBlocks {
  int length = 0;  // characters per row; 0: there are no such blocks
  qsizetype sampleAt = 0;
  std::vector<std::pair<int, int>> counts;  // block number, rows
};

struct DisplayText {
  QString text;
  std::vector<qsizetype> breaks;
  bool mapped = false;
  RowBlocks rows;
};

// Gives the blocks of `document` in `rows` their row counts ahead of their layout, so that the
// pane's height and scroll range are right before a block is shaped. A block laid out since keeps
// its own count.
void applyRowCounts(QTextDocument* document, const RowBlocks& rows);

// How the output pane breaks a line that wraps anywhere: its font, text option and the width of a
// row (the viewport less the document margins).
struct RowGeometry {
  QFont font;
  QTextOption option;
  qreal width = 0;
};

// `rows` given: long lines of narrow characters are cut at whole rows (see pane.cpp).
DisplayText makeDisplayText(const QString& output, const RowGeometry* rows = nullptr);
// The characters per row when `sample` is laid out wrapping anywhere in `geometry`, if every full
// row holds the same number; 0 otherwise (or for a proportional font).
int uniformRowLength(QStringView sample, const RowGeometry& geometry);

// A pane: copying a selection gives the exact text (no-break spaces kept; in the output pane, the
// added block separators left out). The input pane keeps long lines as several blocks (display
// breaks, see wrap.h): pastes go in already split, other edits are split just after they happen,
// and Enter, Backspace and Delete treat a display break as what it is, no character at all.
class Pane : public QPlainTextEdit {
 public:
  explicit Pane(QWidget* parent) : QPlainTextEdit(parent) {}

  // The pane shows a text derived from `*original` (see DisplayText); `mapped` false means the same.
  void setDisplayMap(const QString* original, std::vector<qsizetype> breaks, bool mapped) {
    original_ = original;
    breaks_ = std::move(breaks);
    mapped_ = mapped;
  }
  bool hasDisplayMap() const { return mapped_; }

  // Input pane only; call after the pane has its final document.
  void keepLinesSplit() {
    QTextDocument* doc = document();
    doc->setProperty(kSplitsProperty, true);
    connect(doc, &QTextDocument::contentsChange, this, [this, doc](int position, int, int added) {
      if (splitting()) return;
      if (filling()) cancelFill();  // an edit by someone else: its text is what counts
      if (doc->isEmpty()) doc->setProperty("qbDisplayBreaks", false);
      if (added <= 2 * kSplitChars && doc->findBlock(position).length() <= 2 * kSplitChars) return;
      splitFrom_ = splitPending_ ? std::min(splitFrom_, position) : position;
      splitTo_ = splitPending_ ? std::max(splitTo_, position + added) : position + added;
      if (splitPending_) return;
      splitPending_ = true;
      QMetaObject::invokeMethod(this, [this] { splitNow(); }, Qt::QueuedConnection);
    });
  }
  bool splitting() const { return splitting_ || document()->property(kSplittingProperty).toBool(); }

  // A paste of many lines goes in piece by piece, one piece per turn of the event loop, so that
  // the window keeps answering while Qt builds its blocks (about 4 microseconds each). Meanwhile
  // filling() is true and fullText() is the text the pane will hold; the pieces form one undo step.
  // Any key, paste or input-method event first puts the rest in at once.
  bool filling() const { return fill_ != nullptr; }
  const QString& fullText() const { return fill_->full; }
  // The exact text the pane holds, or while a paste goes in piece by piece, the text it will hold.
  QString wholeText() const { return filling() ? fullText() : rawDocumentText(document()); }
  void finishFill() {
    while (fill_) fillStep(std::numeric_limits<qsizetype>::max());
  }
  void cancelFill() {
    if (fill_ && fill_->programmatic && fill_->undo) document()->setUndoRedoEnabled(true);
    fill_.reset();
  }

  // Replaces the whole text as setPlainText() does (no undo history, cursor at the start), with
  // long lines already split.
  // A text of many lines goes in piece by piece, as a large paste does.
  void setSplitText(const QString& text) {
    cancelFill();
    QTextDocument* doc = document();
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    if (text.size() > kFillPiece && document()->property(kSplitsProperty).toBool()) {
      auto fill = std::make_unique<Fill>();
      fill->full = documentNewlines(text);
      fill->pasted = fill->full;
      fill->cursor = cursor;
      fill->programmatic = true;
      fill->undo = undo;
      fill_ = std::move(fill);
      fillStep(kFillPiece);
      if (fill_) scheduleFill();
      return;
    }
    insertSplitText(cursor, text);
    doc->setUndoRedoEnabled(undo);
    doc->setModified(false);
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
  }

 protected:
  QMimeData* createMimeDataFromSelection() const override {
    const QTextCursor cursor = textCursor();
    auto* mime = new QMimeData();
    if (!cursor.hasSelection()) return mime;
    if (original_ && mapped_) {
      const qsizetype start = toOriginal(cursor.selectionStart());
      const qsizetype end = toOriginal(cursor.selectionEnd());
      mime->setText(original_->mid(start, end - start));
    } else if (hasDisplayBreaks(document()) || hasParagraphMarks(document())) {
      mime->setText(rawDocumentText(document(), cursor.selectionStart(), cursor.selectionEnd()));
    } else {
      QString text = cursor.selectedText();
      text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
      mime->setText(text);
    }
    return mime;
  }

  void insertFromMimeData(const QMimeData* source) override {
    finishFill();
    const bool utf8 = source && source->hasFormat(QStringLiteral("text/plain;charset=utf-8"));
    // Nothing that is text (an image, or a clipboard whose owner has gone): nothing to paste. Qt's own
    // handling is not asked: with an X11 clipboard that has no owner, it crashes.
    if (!source || (!source->hasText() && !utf8)) return;
    const QString text = pastedText(source);  // a leading byte-order mark stays
    prepareWrapFor(this, text);
    if (isReadOnly()) return;
    if (text.size() <= 2 * kSplitChars) {
      // The text as pasted, line ends as line feeds; a literal U+2029 is remembered as such before
      // anyone hears of the change.
      const QString normal = lineFeeds(text);
      QTextCursor cursor = textCursor();
      {
        const QSignalBlocker quiet(this);
        const int start = cursor.selectionStart();
        insertShortText(cursor, normal);
        markParagraphSeparators(document(), start, normal);
      }
      setTextCursor(cursor);
      ensureCursorVisible();
      emit textChanged();
      return;
    }
    if (text.size() > kFillPiece && document()->property(kSplitsProperty).toBool()) return startFill(text);
    QTextCursor cursor = textCursor();
    splitting_ = true;  // the pieces are not edits of their own
    insertSplitText(cursor, text);
    splitting_ = false;
    setTextCursor(cursor);
    ensureCursorVisible();
    emit textChanged();
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    finishFill();
    QPlainTextEdit::inputMethodEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    finishFill();
    if (!isReadOnly() && hasDisplayBreaks(document()) && handleBreakKey(event)) return;
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  // Inserts a short text as one edit. Qt gives the blocks a text's line ends open the format of the
  // block they start in; inside a continued piece of a split line, the first line end starts a line
  // of its own instead (the lines after it take its format).
  static void insertShortText(QTextCursor& cursor, const QString& text) {
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    if (newline < 0 || !cursor.blockFormat().boolProperty(kContinuation)) {
      cursor.insertText(text);
    } else {
      cursor.insertText(text.left(newline));
      QTextBlockFormat format = cursor.blockFormat();
      format.clearProperty(kContinuation);
      cursor.insertBlock(format, cursor.charFormat());
      cursor.insertText(text.mid(newline + 1));
    }
    cursor.endEditBlock();
  }

  bool handleBreakKey(QKeyEvent* event) {
    QTextCursor cursor = textCursor();
    const auto mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mods == Qt::NoModifier) {
      // A new line never continues the line it was split from.
      QTextBlockFormat format = cursor.blockFormat();
      if (!format.boolProperty(kContinuation)) return false;
      format.clearProperty(kContinuation);
      cursor.insertBlock(format, cursor.charFormat());
    } else if (cursor.hasSelection() || mods != Qt::NoModifier) {
      return false;
    } else if (key == Qt::Key_Backspace && cursor.atBlockStart() && isContinuation(cursor.block())) {
      cursor.setPosition(cursor.block().position() - 1);  // the end of the line's previous piece
      cursor.deletePreviousChar();
    } else if (key == Qt::Key_Delete && cursor.atBlockEnd() && isContinuation(cursor.block().next())) {
      cursor.setPosition(cursor.block().next().position());
      cursor.deleteChar();
    } else {
      return false;
    }
    setTextCursor(cursor);
    ensureCursorVisible();
    event->accept();
    return true;
  }

  static constexpr qsizetype kFillPiece = 128 * 1024;  // characters per turn of the event loop

  struct Fill {
    QString full;      // the pane's text once the paste is in
    QString pasted;
    qsizetype done = 0;  // characters of `pasted` inserted
    QTextCursor cursor;
    bool programmatic = false;  // set by the program: no undo step, cursor at the start afterwards
    bool undo = true;           // the document's undo setting to restore then
  };

  void startFill(const QString& pasted) {
    const QString text = documentNewlines(pasted);
    QTextCursor cursor = textCursor();
    auto fill = std::make_unique<Fill>();
    QTextDocument* doc = document();
    const int end = doc->characterCount() - 1;
    if (cursor.selectionStart() == 0 && cursor.selectionEnd() == end) fill->full = text;  // no copy of megabytes
    else {
      // One allocation for the whole text (a sum of three would copy the megabytes twice).
      const QString before = rawDocumentText(doc, 0, cursor.selectionStart());
      const QString after = rawDocumentText(doc, cursor.selectionEnd(), end);
      fill->full.reserve(before.size() + text.size() + after.size());
      fill->full.append(before).append(text).append(after);
    }
    fill->pasted = text;
    fill->cursor = cursor;
    fill_ = std::move(fill);
    fillStep(kFillPiece);
    emit textChanged();  // reported once, with the whole text
    if (fill_) scheduleFill();
  }

  void scheduleFill() {
    QTimer::singleShot(0, this, [this, fill = fill_.get()] {
      if (fill_.get() != fill) return;  // finished or cancelled meanwhile
      fillStep(kFillPiece);
      if (fill_) scheduleFill();
    });
  }

  // Inserts the next piece (ending at a line end where one is near), the first as a new undo step.
  void fillStep(qsizetype size) {
    Fill& f = *fill_;
    const QString& text = f.pasted;
    qsizetype end = f.done + std::min(size, text.size() - f.done);
    if (end < text.size()) {
      const qsizetype newline = text.lastIndexOf(QLatin1Char('\n'), end - 1);
      if (newline > f.done) end = newline + 1;
      else if (text.at(end).isLowSurrogate()) --end;
    }
    const bool first = f.done == 0;
    splitting_ = true;
    if (first) f.cursor.beginEditBlock();
    else f.cursor.joinPreviousEditBlock();
    insertSplitText(f.cursor, text.mid(f.done, end - f.done));
    f.cursor.endEditBlock();
    splitting_ = false;
    f.done = end;
    if (f.done < text.size()) return;
    QTextCursor at = f.cursor;
    if (f.programmatic) {
      document()->setUndoRedoEnabled(f.undo);
      document()->setModified(false);
      at.movePosition(QTextCursor::Start);
    }
    fill_.reset();
    setTextCursor(at);
    ensureCursorVisible();
    if (!first) {
      // The text was reported at the start: this only lets the layout update the pane's heights.
      splitting_ = true;
      emit textChanged();
      splitting_ = false;
    }
  }

  void splitNow() {
    splitPending_ = false;
    splitting_ = true;
    const int end = document()->characterCount() - 1;
    splitLongBlocks(document(), std::min(splitFrom_, end), std::min(splitTo_, end));
    splitting_ = false;
  }

  qsizetype toOriginal(qsizetype position) const {
    const auto before = std::lower_bound(breaks_.begin(), breaks_.end(), position) - breaks_.begin();
    return position - before;
  }
  const QString* original_ = nullptr;
  std::vector<qsizetype> breaks_;
  bool mapped_ = false;
  bool splitting_ = false;
  std::unique_ptr<Fill> fill_;
  bool splitPending_ = false;
  int splitFrom_ = 0;
  int splitTo_ = 0;
};

}  // namespace qb::widgets
