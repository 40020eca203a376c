#include "shell/widgets/wrap.h"

#include <QPlainTextEdit>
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
