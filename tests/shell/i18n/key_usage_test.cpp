// Every catalogue key written literally in the program's sources exists in the en-US catalogue (and
// so, by the consistency test, in all nine). The scan looks at the argument list of each call of
// tr( or text( and takes the string literals in it that look like whole keys; the forms it
// recognises are listed in shell/i18n/localizer.h.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include "shell/i18n/localizer.h"

#ifndef QB_SOURCE_DIR
#error "QB_SOURCE_DIR must name the source tree"
#endif

namespace {

struct Use {
  QString key;
  int line;
  // An unqualified tr("...") with a plain narrow literal: inside a QObject's member this is
  // QObject::tr, which compiles and shows the key itself. (The QString forms do not compile there.)
  bool ambiguous = false;
};

bool looksLikeKey(const QString& s) {
  static const QRegularExpression re(
      QStringLiteral("^(app|categories|common|tools|settings|docsView)(\\.[A-Za-z0-9_-]+)+$"));
  return re.match(s).hasMatch();
}

// The keys in the argument lists of tr(...) and text(...) calls of one source text. A call's
// argument list ends at its matching parenthesis (string and character literals skipped); the scan of
// one call is capped so that an unbalanced text cannot make it run over the whole file.
std::vector<Use> extractKeys(const QString& source) {
  static const QRegularExpression call(QStringLiteral("((?:\\b[A-Za-z_]\\w*\\s*::\\s*)*)\\b(tr|text)\\s*\\("));
  constexpr qsizetype kMaxCall = 4000;
  std::vector<Use> uses;
  for (auto it = call.globalMatch(source); it.hasNext();) {
    const auto m = it.next();
    qsizetype i = m.capturedEnd();
    const bool qualified = m.captured(1).contains(QLatin1String("i18n"));
    qsizetype firstArg = i;
    while (firstArg < source.size() && source[firstArg].isSpace()) ++firstArg;
    const bool plainFirst = firstArg < source.size() && source[firstArg] == QLatin1Char('"');
    const bool riskyCall = m.captured(2) == QLatin1String("tr") && !qualified;
    bool first = true;
    const qsizetype end = std::min(source.size(), i + kMaxCall);
    int depth = 1;
    while (i < end && depth > 0) {
      const QChar c = source[i];
      if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
        const qsizetype start = i + 1;
        qsizetype j = start;
        while (j < end && source[j] != c) j += source[j] == QLatin1Char('\\') ? 2 : 1;
        if (c == QLatin1Char('"')) {
          const QString literal = source.mid(start, j - start);
          if (looksLikeKey(literal)) {
            const int line = static_cast<int>(source.left(start).count(QLatin1Char('\n'))) + 1;
            uses.push_back({literal, line, riskyCall && plainFirst && first});
          }
          first = false;
        }
        i = j + 1;
        continue;
      }
      if (c == QLatin1Char('(')) ++depth;
      if (c == QLatin1Char(')')) --depth;
      ++i;
    }
  }
  return uses;
}

TEST(KeyScan, RecognisesTheDocumentedCallForms) {
  const QString sample = QStringLiteral(R"src(
    label->setText(qb::i18n::tr(QStringLiteral("common.copy")));
    auto a = tr(u"app.settings"_s);
    auto b = i18n::tr("settings.cleared");
    auto c = text(locale, QStringLiteral("docsView.noResults"));
    auto d = text(QStringLiteral("de-DE"), QStringLiteral("tools.json-format.indent"));
    auto e = tr(u"tools.random-number.insufficientRange"_s,
                {{u"n"_s, QString::number(count)}});
    auto f = tr(QStringLiteral("tools.%1.title").arg(id));   // built at run time: not a whole key
    auto g = QObject::tr("Some (English) text.");           // not a key
    auto h = tr(QStringLiteral("app.name")) + QStringLiteral("common.notInACall");
  )src");
  QStringList found;
  for (const Use& u : extractKeys(sample)) found.append(u.key);
  const QStringList expected = {QStringLiteral("common.copy"),         QStringLiteral("app.settings"),
                                QStringLiteral("settings.cleared"),    QStringLiteral("docsView.noResults"),
                                QStringLiteral("tools.json-format.indent"),
                                QStringLiteral("tools.random-number.insufficientRange"),
                                QStringLiteral("app.name")};
  EXPECT_EQ(found, expected);
  EXPECT_EQ(extractKeys(sample).front().line, 2);
  std::vector<bool> ambiguous;
  for (const Use& u : extractKeys(sample)) ambiguous.push_back(u.ambiguous);
  // Only b = i18n::tr("...") is qualified among the plain-literal forms; none of the others is a
  // plain-literal unqualified tr(.
  EXPECT_EQ(ambiguous, std::vector<bool>(7, false));
  const auto risky = extractKeys(
      QStringLiteral("void V::f() { a->setText(tr(\n  \"app.name\")); b->setText(QObject::tr(\"app.retry\")); }"));
  ASSERT_EQ(risky.size(), 2u);
  EXPECT_TRUE(risky[0].ambiguous);
  EXPECT_TRUE(risky[1].ambiguous);
  // Unbalanced text does not make the scan fail or loop.
  EXPECT_EQ(extractKeys(QStringLiteral("tr(\"common.copy\"  (((")).size(), 1u);
  EXPECT_TRUE(extractKeys(QStringLiteral("tr(\"unterminated")).empty());
}

TEST(KeyScan, EveryKeyUsedInTheSourcesExists) {
  const QString root = QStringLiteral(QB_SOURCE_DIR "/src");
  ASSERT_TRUE(QFile::exists(root)) << root.toStdString();
  int files = 0;
  int checked = 0;
  QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    ++files;
    for (const Use& use : extractKeys(QString::fromUtf8(file.readAll()))) {
      ++checked;
      const std::string where = path.mid(root.size() + 1).toStdString() + ":" + std::to_string(use.line);
      EXPECT_TRUE(qb::i18n::contains(QStringLiteral("en-US"), use.key)) << where << ": unknown key " << use.key.toStdString();
      EXPECT_FALSE(use.ambiguous) << where << ": write qb::i18n::tr(QStringLiteral(\"" << use.key.toStdString()
                                  << "\")); inside a QObject an unqualified tr(\"...\") is QObject::tr and shows the key";
    }
  }
  EXPECT_GT(files, 0);
  // The documentation of localizer.h itself holds examples, so a scan that finds nothing is broken.
  EXPECT_GT(checked, 0);
}

}  // namespace
