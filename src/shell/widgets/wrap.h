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
class QTextDocument;

namespace qb::widgets {

inline constexpr int kLongRun = 2000;  // characters without white space that force wrapping anywhere

bool hasLongRun(QStringView text, int limit = kLongRun);
void installFastWrap(QPlainTextEdit* edit);
// Chooses the wrap mode for a text about to be shown (before it is laid out).
void prepareWrapFor(QPlainTextEdit* edit, QStringView text);
// The document's text with block separators as "\n" and everything else as stored.
QString rawDocumentText(const QTextDocument* document);

}  // namespace qb::widgets
