// The output's display form (see pane.h): lines cut at kChunk characters, and in a large output
// short lines grouped into blocks.
#include "shell/widgets/pane.h"

namespace qb::widgets {

namespace {

constexpr qsizetype kGroupAbove = 64 * 1024;
constexpr qsizetype kGroupChars = 4096;  // a block takes lines while it is shorter than this
constexpr int kGroupLines = 48;          // and has fewer lines than this

}  // namespace

DisplayText makeDisplayText(const QString& output) {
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
  shown.text.resize(n + n / kChunk + 1);
  QChar* out = shown.text.data();
  qsizetype written = 0;
  const QChar* in = output.constData();
  qsizetype run = 0;         // characters of the current line in the current block
  qsizetype blockChars = 0;  // characters in the current block
  int blockLines = 1;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = in[i];
    if (c == QLatin1Char('\n')) {
      run = 0;
      if (group && blockChars < kGroupChars && blockLines < kGroupLines) {
        out[written++] = QChar::LineSeparator;
        ++blockChars;
        ++blockLines;
      } else {
        out[written++] = c;
        blockChars = 0;
        blockLines = 1;
      }
      continue;
    }
    if (run >= kChunk && !c.isLowSurrogate()) {
      shown.breaks.push_back(written);
      out[written++] = QLatin1Char('\n');
      run = 0;
      blockChars = 0;
      blockLines = 1;
    }
    out[written++] = c;
    ++run;
    ++blockChars;
  }
  shown.text.truncate(written);
  return shown;
}


}  // namespace qb::widgets
