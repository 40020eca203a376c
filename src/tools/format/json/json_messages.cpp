// Recognising an engine message by its en-US form (see json_messages.h).
#include "tools/format/json/json_messages.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

#include "common/keys.h"
#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"

namespace qb::views {

namespace {

namespace M = qb::keys::tools::json_format::messages;

// Tried in this order, and the first pattern that matches wins, so order matters wherever one
// message could fit two forms. A form not listed here stays in English.
constexpr qb::i18n::Key kForms[] = {
    M::endOfInput,   M::comment,        M::string,        M::number,      M::character,
    M::invalidUtf8,  M::byteOrderMark,  M::unterminatedString, M::controlCharacter,
    M::unicodeEscape, M::escapeNamed,   M::escape,        M::leadingZero, M::trailingComma,
    M::tooLarge,     M::noMemory,       M::noCollation,
};

// The en-US text as a pattern: placeholders become groups, everything else matches itself.
QRegularExpression patternOf(qb::i18n::Key key) {
  const QString english = qb::i18n::text(QStringLiteral("en-US"), QString::fromLatin1(key.path));
  // Escaping makes punctuation in the wording match literally. It also escapes the braces of the
  // placeholders, so the loops below must search for the escaped placeholder.
  QString pattern = QRegularExpression::escape(english);
  for (const char* name : {"found", "message"}) {
    pattern.replace(QRegularExpression::escape(QStringLiteral("{%1}").arg(QLatin1String(name))),
                    QStringLiteral("(?<%1>.+)").arg(QLatin1String(name)));
  }
  // Digits only, so a position matches just when real numbers stand in both places.
  for (const char* name : {"line", "column"}) {
    pattern.replace(QRegularExpression::escape(QStringLiteral("{%1}").arg(QLatin1String(name))),
                    QStringLiteral("(?<%1>[0-9]+)").arg(QLatin1String(name)));
  }
  // Anchored at both ends, so a form can't match a mere part of a longer message.
  return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$"),
                            QRegularExpression::DotMatchesEverythingOption);
}

struct Form {
  qb::i18n::Key key;
  QRegularExpression pattern;
};

// Built once, on the first call. The patterns come from the en-US text, so they stay valid when
// the interface language changes.
const std::vector<Form>& forms() {
  static const std::vector<Form> table = [] {
    std::vector<Form> out;
    for (qb::i18n::Key key : kForms) out.push_back({key, patternOf(key)});
    return out;
  }();
  return table;
}

QString localizedPlain(const QString& english) {
  for (const Form& form : forms()) {
    const QRegularExpressionMatch match = form.pattern.match(english);
    if (!match.hasMatch()) continue;
    QHash<QString, QString> params;
    // A form without a placeholder has no capture group, and its parameters stay empty.
    if (match.lastCapturedIndex() > 0) params.insert(QStringLiteral("found"), match.captured(QStringLiteral("found")));
    return qb::i18n::tr(form.key, params);
  }
  return english;
}

}  // namespace

QString localizedJsonMessage(const QString& english) {
  static const QRegularExpression at = patternOf(M::atPosition);
  const QRegularExpressionMatch match = at.match(english);
  if (match.hasMatch()) {
    return qb::i18n::tr(M::atPosition, {{QStringLiteral("message"), localizedPlain(match.captured(QStringLiteral("message")))},
                                        {QStringLiteral("line"), match.captured(QStringLiteral("line"))},
                                        {QStringLiteral("column"), match.captured(QStringLiteral("column"))}});
  }
  // Reached by messages without a position, such as the parser's size limit.
  return localizedPlain(english);
}

}  // namespace qb::views
