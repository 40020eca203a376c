#pragma once
// Internal helpers of the text areas (not for views).
//
// Qt's word-boundary wrapping takes time quadratic in the length of a run without a break
// opportunity: a 300 000-character line of base64 freezes the window for seconds. installFastWrap()
// switches an area to wrapping anywhere as soon as its text holds such a long run, and back once the
// text is short again.

#include <QString>
#include <QStringView>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace qb::widgets {

inline constexpr int kLongRun = 2000;
inline constexpr qreal kCodeLineHeight = 1.6;  // line height of code areas, in units of the font size  // characters without white space that force wrapping anywhere

bool hasLongRun(QStringView text, int limit = kLongRun);
void installFastWrap(QPlainTextEdit* edit);
// Chooses the wrap mode for a text about to be shown (before it is laid out).
void prepareWrapFor(QPlainTextEdit* edit, QStringView text);
// The document's text with block separators as "\n" and everything else as stored; display
// breaks (see splitLongBlocks) are left out.
QString rawDocumentText(const QTextDocument* document);
// The same for the characters from `start` to `end` (document positions).
QString rawDocumentText(const QTextDocument* document, int start, int end);

// Display breaks: a line longer than kSplitChars is kept as several blocks, so that an edit lays
// out (and Qt re-wraps) one block of a few thousand characters instead of the whole line. A block
// that continues the line of the block before it carries kContinuation in its block format; the
// separator in front of it is not part of the text.
inline constexpr int kSplitChars = 8192;
inline constexpr int kContinuation = 0x100000 + 0x51;  // QTextFormat::UserProperty + 0x51
// Documents with this property set to true keep their lines split (their edit does the splitting).
inline constexpr char kSplitsProperty[] = "qbKeepsLinesSplit";
// True while splitLongBlocks() changes the document (its changes are no edits of the text).
inline constexpr char kSplittingProperty[] = "qbSplitting";
bool isContinuation(const QTextBlock& block);
bool hasDisplayBreaks(const QTextDocument* document);
// Splits the blocks touching [from, to] that are longer than 2 * kSplitChars. Joins the last undo
// step, so that undoing an edit undoes its breaks with it. Returns whether it changed anything.
bool splitLongBlocks(QTextDocument* document, int from, int to);
// A text as blocks of at most kSplitChars per line (the shape splitLongBlocks gives), inserted at
// the cursor (replacing its selection) as one edit.
void insertSplitText(QTextCursor& cursor, const QString& text);
// The text as a QTextDocument keeps it: CR LF, a lone CR and U+2029 become one line feed.
QString documentNewlines(const QString& text);
// CR LF and a lone CR become one line feed; everything else stays (U+2029 too).
QString lineFeeds(const QString& text);

// Literal paragraph separators. A QTextDocument separates its blocks with U+2029, so a U+2029 that
// was pasted cannot be told from a line break. The area remembers which block separators stand for
// a literal U+2029 (by document position, moved along with every edit), and rawDocumentText() gives
// those back as U+2029. `inserted` is the text just put in at `start` (line ends already line feeds).
void markParagraphSeparators(QTextDocument* document, int start, QStringView inserted);
bool hasParagraphMarks(const QTextDocument* document);

}  // namespace qb::widgets

#include <QPlainTextDocumentLayout>

namespace qb::widgets {

// The plain-text layout with a taller line: every line of a block takes `lineStep` pixels, the
// glyphs centred in it (as CSS's line-height does). QPlainTextDocumentLayout itself ignores line
// heights; it lays each block out lazily, so the spacing is applied whenever a block's lines are
// asked for and found unspaced.
class SpacedTextLayout : public QPlainTextDocumentLayout {
  Q_OBJECT
 public:
  SpacedTextLayout(QTextDocument* document, qreal lineHeightFactor);
  QRectF blockBoundingRect(const QTextBlock& block) const override;
  int lineStep() const;

 protected:
  void documentChanged(int from, int charsRemoved, int charsAdded) override;

 private:
  void updateStep();
  void chooseWrapFor(const QTextBlock& block) const;
  qreal factor_;
  int step_ = 0;
  qreal half_ = 0;
  qreal ascent_ = 0;
  int knownBlocks_ = 1;  // the block count the base class has seen
  mutable bool splitQueued_ = false;
};

// Gives the edit a document with the spaced layout (keeping its text), unless it has one.
void installSpacedLayout(QPlainTextEdit* edit, qreal lineHeightFactor);
// The height of one text line of an area in the shared style.
int codeLineStep(const QPlainTextEdit* edit);

}  // namespace qb::widgets
