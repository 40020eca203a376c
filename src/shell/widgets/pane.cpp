// The output's display form (see pane.h): long lines cut into blocks, and in a large output short
// lines grouped into blocks.
//
// A long line that wraps anywhere is cut into blocks of whole rows where its rows are all alike:
// printable ASCII without spaces (a Base64 or percent-encoded text, a minified document without
// blanks) in a fixed-pitch font fills every row with the same number of characters, so a block of
// exactly N rows ends where a row would have ended anyway and the cut cannot be seen. Such blocks are
// small (about kRowBlockChars), so the pane lays out and shapes only a few thousand characters around
// what is on screen instead of kChunk per block. Any other long line is cut every kChunk characters.
#include "shell/widgets/pane.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QTextLayout>

namespace qb::widgets {

namespace {

constexpr qsizetype kGroupAbove = 64 * 1024;
constexpr qsizetype kGroupChars = 4096;  // a block takes lines while it is shorter than this
constexpr int kGroupLines = 48;          // and has fewer lines than this
constexpr qsizetype kRowBlockChars = 2048;

bool isNarrow(QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; }

bool allNarrow(QStringView text) {
  for (const QChar c : text) {
    if (!isNarrow(c)) return false;
  }
  return true;
}

}  // namespace

int uniformRowLength(QStringView sample, const RowGeometry& geometry) {
  if (geometry.width <= 0 || !QFontInfo(geometry.font).fixedPitch() || sample.size() < 2) return 0;
  QTextLayout layout(sample.toString(), geometry.font);
  QTextOption option = geometry.option;
  option.setWrapMode(QTextOption::WrapAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  int rows = 0;
  int length = 0;
  bool uniform = true;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLeadingIncluded(true);
    line.setLineWidth(geometry.width);
    const int chars = line.textLength();
    if (line.textStart() + chars >= sample.size()) break;  // the last row may be short
    if (rows++ == 0) length = chars;
    else if (chars != length) uniform = false;
  }
  layout.endLayout();
  return rows >= 2 && uniform ? length : 0;
}

void applyRowCounts(QTextDocument* document, const RowBlocks& rows) {
  if (rows.counts.empty()) return;
  QTextBlock block = document->begin();
  int number = 0;
  for (const auto& [wanted, count] : rows.counts) {
    while (block.isValid() && number < wanted) {
      block = block.next();
      ++number;
    }
    if (!block.isValid()) break;
    if (block.layout()->lineCount() == 0) block.setLineCount(count);
  }
  // The edit reads its scroll range from the document's line count when the layout reports a new
  // size (the signal is public; the layout itself only sends it after laying a block out).
  QAbstractTextDocumentLayout* layout = document->documentLayout();
  emit layout->documentSizeChanged(layout->documentSize());
}

DisplayText makeDisplayText(const QString& output, const RowGeometry* rows) {
  DisplayText shown;
  const qsizetype n = output.size();
  const bool group = n > kGroupAbove;
  if (!group) {
    qsizetype lineStart = 0;
    bool needed = false;
    for (qsizetype i = 0; i <= n; ++i) {
      if (i == n || output.at(i) == QLatin1Char('\n')) {
        if (i - lineStart > kChunk) {
          needed = true;
          break;
        }
        lineStart = i + 1;
      }
    }
    if (!needed) {
      shown.text = output;
      return shown;
    }
  }
  shown.mapped = true;
  shown.text.resize(n + n / 1024 + 1);  // a break at most every 1,024 characters (see the pieces below)
  QChar* out = shown.text.data();
  qsizetype written = 0;
  const QChar* in = output.constData();
  qsizetype blockChars = 0;  // characters in the current block
  int blockLines = 1;
  int block = 0;             // the current block's number
  qsizetype rowLength = -1;  // learnt from the first long line of narrow characters; 0: not uniform
  qsizetype lineStart = 0;
  while (lineStart <= n) {
    qsizetype lineEnd = output.indexOf(QLatin1Char('\n'), lineStart);
    if (lineEnd < 0) lineEnd = n;
    const qsizetype length = lineEnd - lineStart;
    qsizetype piece = kChunk;
    bool rowAligned = false;
    if (length > kChunk && rows && allNarrow(QStringView(in + lineStart, length))) {
      if (rowLength < 0) {
        rowLength = uniformRowLength(QStringView(in + lineStart, std::min(length, kRowSample)), *rows);
        shown.rows.sampleAt = lineStart;
      }
      if (rowLength > 0) {
        piece = rowLength * std::max<qsizetype>(1, kRowBlockChars / rowLength);
        rowAligned = true;
        shown.rows.length = static_cast<int>(rowLength);
      }
    }
    // A block that holds one piece of a row-aligned line and nothing else has a known number of rows.
    bool pure = rowAligned && blockChars == 0;
    auto rowsOf = [rowLength](qsizetype chars) { return static_cast<int>((chars + rowLength - 1) / rowLength); };
    qsizetype run = 0;  // characters of this line in the current block
    for (qsizetype i = lineStart; i < lineEnd; ++i) {
      const QChar c = in[i];
      if (length > kChunk && run >= piece && (rowAligned || !c.isLowSurrogate())) {
        if (pure) shown.rows.counts.emplace_back(block, rowsOf(run));
        shown.breaks.push_back(written);
        out[written++] = QLatin1Char('\n');
        ++block;
        pure = rowAligned;
        run = 0;
        blockChars = 0;
        blockLines = 1;
      }
      out[written++] = c;
      ++run;
      ++blockChars;
    }
    if (lineEnd == n) {
      if (pure && run > 0) shown.rows.counts.emplace_back(block, rowsOf(run));
      break;
    }
    if (group && blockChars < kGroupChars && blockLines < kGroupLines) {
      out[written++] = QChar::LineSeparator;
      ++blockChars;
      ++blockLines;
    } else {
      if (pure && run > 0) shown.rows.counts.emplace_back(block, rowsOf(run));
      out[written++] = QLatin1Char('\n');
      ++block;
      blockChars = 0;
      blockLines = 1;
    }
    lineStart = lineEnd + 1;
  }
  shown.text.truncate(written);
  return shown;
}

}  // namespace qb::widgets
