// The nine compiled-in catalogues, the lookup rule, placeholders, locale detection and the current
// locale.

#include <QHash>
#include <gtest/gtest.h>

#include <map>

#include <QRegularExpression>
#include <QSet>

#include "shell/i18n/catalogue_data.h"
#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"

namespace qb::i18n {
namespace {

// The reference for the other catalogues: their keys and placeholders are compared with this
// one's, and a lookup that finds no text in its own locale falls back to it.
const QString kEn = QStringLiteral("en-US");

// Gives the distinct placeholders with their braces, so "a {n} b {n}" yields just "{n}". Being a
// set, it lets a translation put its placeholders in another order or repeat one. "{}" and "{ n }"
// do not count, since the pattern wants at least one letter, digit, underscore or hyphen and
// nothing else between the braces.
QSet<QString> placeholdersOf(const QString& text) {
  static const QRegularExpression re(QStringLiteral("\\{[A-Za-z0-9_-]+\\}"));
  QSet<QString> names;
  for (auto it = re.globalMatch(text); it.hasNext();) names.insert(it.next().captured(0));
  return names;
}

// ---- The catalogues as compiled in ---------------------------------------------------------

TEST(Catalogues, AllNineParseAndHaveTheKeysOfEnglish) {
  const QStringList english = keys(kEn);
  // Stops the test when the English catalogue is empty or cut short; otherwise the others could
  // agree with it on next to nothing and still pass.
  ASSERT_GT(english.size(), 250);
  for (const QString& code : locales()) {
    // The key failures below name only the key; the trace adds the locale they belong to.
    SCOPED_TRACE(code.toStdString());
    EXPECT_TRUE(loadError(code).isEmpty()) << loadError(code).toStdString();
    const QStringList own = keys(code);
    const QSet<QString> ownSet(own.begin(), own.end());
    const QSet<QString> enSet(english.begin(), english.end());
    // The difference is taken both ways, because equal counts could hide one missing key and one
    // extra key. ADD_FAILURE does not end the test, so one run lists every mismatch in all
    // locales.
    for (const QString& k : enSet - ownSet) ADD_FAILURE() << "missing " << k.toStdString();
    for (const QString& k : ownSet - enSet) ADD_FAILURE() << "extra " << k.toStdString();
  }
}

// The parser keeps one of two members with the same name and drops the other silently, so a key
// written twice in a file (with two different texts) would go unnoticed by the key-set check. The
// files hold one member per line; every text line must be a key of its own.
TEST(Catalogues, NoKeyIsWrittenTwice) {
  // Matches a member whose value is a string: "copy": "Copy" counts, while a line opening a group,
  // such as "common": {, does not, because a quote must follow the colon.
  static const QRegularExpression textLine(QStringLiteral("^\\s*\"[^\"]+\"\\s*:\\s*\""));
  for (const QString& code : locales()) {
    // Counts in the raw file text, since the parsed catalogue no longer shows a repeated key.
    const QStringList lines = QString::fromUtf8(detail::compiledCatalogue(code)).split(QLatin1Char('\n'));
    qsizetype texts = 0;
    for (const QString& line : lines) texts += textLine.match(line).hasMatch() ? 1 : 0;
    // With 300 distinct keys and one of them written twice, 301 lines match against 300 parsed
    // keys. Two texts on one line push the count the other way, to 299, which is why the message
    // names both causes.
    EXPECT_EQ(texts, keys(code).size()) << code.toStdString() << ": a key written twice, or more than one text on a line";
  }
}

TEST(Catalogues, NoTextIsBlankAndPlaceholdersMatchEnglish) {
  for (const QString& code : locales()) {
    for (const QString& key : keys(code)) {
      SCOPED_TRACE((code + QLatin1Char(' ') + key).toStdString());
      const QString own = text(code, key);
      EXPECT_FALSE(own.trimmed().isEmpty());
      // A lookup that finds nothing returns the key itself, so this equality is what a failed
      // lookup would look like on screen.
      EXPECT_NE(own, key) << "a text equal to its key looks like a missing translation";
      // Compares names, not positions. A placeholder misspelt in a translation would never be
      // filled and would show with its braces.
      EXPECT_EQ(placeholdersOf(own), placeholdersOf(text(kEn, key)));
    }
  }
}

TEST(Catalogues, PlaceholdersAreOnlyWhereTheCodeFillsThem) {
  // Each key that has a placeholder, with the one the code fills in; every other text has none.
  // (The JSON parser's message forms carry what was found and where; see json_messages.h.)
  std::map<QString, QStringList> filled = {
      {QStringLiteral("tools.random-number.insufficientRange"), {QStringLiteral("n")}},
      {QStringLiteral("tools.json-format.tooLarge"), {QStringLiteral("size")}},
      {QStringLiteral("tools.json-format.tooDeep"), {QStringLiteral("levels")}},
      {QStringLiteral("tools.json-format.messages.atPosition"),
       {QStringLiteral("message"), QStringLiteral("line"), QStringLiteral("column")}},
  };
  // These message forms share one placeholder, {found}; the loop builds full keys such as
  // "tools.json-format.messages.character".
  for (const char* form : {"character", "invalidUtf8", "controlCharacter", "escapeNamed", "noCollation"}) {
    filled[QStringLiteral("tools.json-format.messages.") + QLatin1String(form)] = {QStringLiteral("found")};
  }
  // Two directions for each locale: the listed keys must have their placeholders and lose them
  // when filled, and the remaining keys must have none. A new text with a placeholder therefore
  // has to be entered in the table above.
  for (const QString& code : locales()) {
    SCOPED_TRACE(code.toStdString());
    for (const auto& [key, names] : filled) {
      const QString raw = text(code, key);
      QHash<QString, QString> values;
      for (const QString& name : names) {
        // Looks at the raw text first, so that a name missing from a translation is reported even
        // when another placeholder of the same text is filled.
        EXPECT_TRUE(raw.contains(QLatin1Char('{') + name + QLatin1Char('}'))) << key.toStdString();
        // The value holds no brace, so an opening brace left after substitution can only come from
        // the text itself: a placeholder the code does not fill, or a stray one.
        values.insert(name, QStringLiteral("4711"));
      }
      const QString done = text(code, key, values);
      EXPECT_TRUE(done.contains(QStringLiteral("4711"))) << key.toStdString();
      EXPECT_FALSE(done.contains(QLatin1Char('{'))) << key.toStdString();
    }
    for (const QString& other : keys(code)) {
      if (!filled.count(other)) {
        EXPECT_TRUE(placeholdersOf(text(code, other)).isEmpty()) << other.toStdString();
      }
    }
  }
  EXPECT_EQ(text(kEn, QStringLiteral("tools.random-number.insufficientRange"), {{QStringLiteral("n"), QStringLiteral("20")}}),
            QStringLiteral("Not enough integers in range for 20 unique numbers"));
}

TEST(Catalogues, ProductNameIsTheSameEverywhere) {
  for (const QString& code : locales()) EXPECT_EQ(text(code, QStringLiteral("app.name")), QStringLiteral("Quillbench"));
}

// The translations fixed for a few telling keys, exactly as the product wants them.
TEST(Catalogues, FixedTranslations) {
  // Gives the column order of the table below: texts[i] of a row belongs to order[i]. It differs
  // from the order of locales() and leaves out English, so a new column must be added at the same
  // place in both.
  const QStringList order = {QStringLiteral("zh-CN"), QStringLiteral("zh-TW"), QStringLiteral("ja-JP"),
                             QStringLiteral("ko-KR"), QStringLiteral("de-DE"), QStringLiteral("it-IT"),
                             QStringLiteral("ru-RU"), QStringLiteral("fr-FR")};
  struct Row {
    const char* key;
    // A row with fewer than eight texts still compiles, but the rest are null pointers, which
    // fromUtf8 turns into empty strings, so the comparison fails for those locales.
    std::array<const char*, 8> texts;
  };
  const Row rows[] = {
      {"app.tagline",
       {"本地优先的跨平台开发者工具集", "本地優先的跨平台開發者工具集", "ローカルファーストのクロスプラットフォーム開発ツール集",
        "로컬 우선 크로스 플랫폼 개발자 도구 모음", "Lokal-first Entwickler-Werkzeuge für alle Plattformen",
        "Strumenti per sviluppatori multipiattaforma, locali prima di tutto",
        "Локальные кроссплатформенные инструменты разработчика",
        "Outils développeur multiplateformes, d'abord locaux"}},
      {"categories.convert",
       {"转换工具", "轉換工具", "変換", "변환", "Konvertierung", "Conversione", "Конвертация", "Conversion"}},
      {"categories.format",
       {"格式化工具", "格式化工具", "フォーマット", "포맷", "Formatierung", "Formattazione", "Форматирование", "Formatage"}},
      {"categories.generate",
       {"生成工具", "產生工具", "生成", "생성", "Generierung", "Generazione", "Генерация", "Génération"}},
      {"categories.encode",
       {"编码与哈希", "編碼與雜湊", "エンコードとハッシュ", "인코딩 & 해시", "Encoding & Hash", "Encoding e hash",
        "Кодирование и хэши", "Encodage & hachage"}},
      {"categories.text", {"文本工具", "文字工具", "テキスト", "텍스트", "Text", "Testo", "Текст", "Texte"}},
      {"categories.docs",
       {"常用命令速查", "常用命令速查", "チートシート", "치트시트", "Spickzettel", "Cheat sheet", "Шпаргалки", "Aide-mémoire"}},
      {"app.dashboard",
       {"仪表盘", "儀表板", "ダッシュボード", "대시보드", "Übersicht", "Dashboard", "Панель", "Tableau de bord"}},
      {"app.settings",
       {"设置", "設定", "設定", "설정", "Einstellungen", "Impostazioni", "Настройки", "Paramètres"}},
      {"common.copy", {"复制", "複製", "コピー", "복사", "Kopieren", "Copia", "Копировать", "Copier"}},
      {"common.copyFailed",
       {"复制失败", "複製失敗", "コピーに失敗しました", "복사 실패", "Kopieren fehlgeschlagen", "Copia non riuscita",
        "Не удалось скопировать", "Échec de la copie"}},
      {"tools.timestamp.title",
       {"时间戳转换", "時間戳轉換", "タイムスタンプ変換", "타임스탬프 변환", "Zeitstempel-Konvertierung",
        "Conversione timestamp", "Конвертация времени", "Conversion d'horodatage"}},
  };
  for (const Row& row : rows) {
    for (int i = 0; i < 8; ++i) {
      // The literals are UTF-8 bytes, so they go through fromUtf8; reading them as Latin-1 would
      // garble everything outside ASCII.
      EXPECT_EQ(text(order[i], QString::fromUtf8(row.key)), QString::fromUtf8(row.texts[static_cast<std::size_t>(i)]))
          << row.key << " in " << order[i].toStdString();
    }
  }
}

TEST(Catalogues, EnglishTextsOfSharedKeys) {
  // Exact wording, including the characters outside ASCII: the single-character ellipsis and the
  // arrows. Three dots in place of "…" would fail.
  const std::pair<const char*, const char*> rows[] = {
      {"app.searchTools", "Search tools…"},
      {"app.noFavorites", "No favorites yet. Open any tool and click the star next to its title."},
      {"categories.encode", "Encode & Hash"},
      {"common.placeholder", "Type here…"},
      {"settings.shortcutHint",
       "Format: modifier+key, e.g. Alt+Shift+D or CmdOrCtrl+Shift+D. Global shortcuts may not work on Linux (Wayland)."},
      {"settings.clearHistoryConfirm", "Clear all usage history? Favorites are not affected."},
      {"tools.markdown-html.title", "Markdown ⇄ HTML"},
      {"tools.timestamp.ts2date", "Timestamp → datetime"},
      {"docsView.searchPlaceholder", "Search commands…"},
  };
  for (const auto& [key, english] : rows) EXPECT_EQ(text(kEn, QString::fromUtf8(key)), QString::fromUtf8(english)) << key;
}

// ---- Lookup rule and placeholders ----------------------------------------------------------

TEST(Lookup, FallsBackToEnglishThenToTheKey) {
  // Nested names join with dots, so this gives a.only and a.both. Together with the English one
  // below, the keys cover each outcome: in both, only in the own catalogue, only in English, and
  // in neither.
  const detail::Parsed own = detail::parseCatalogue(R"({"a":{"only":"Nur hier","both":"Beide"}})");
  const detail::Parsed english = detail::parseCatalogue(R"({"a":{"both":"Both","missing":"English only {n}"}})");
  // Without both catalogues parsed, the lookups below would fail for the wrong reason, so the test
  // stops here.
  ASSERT_TRUE(own.error.isEmpty());
  ASSERT_TRUE(english.error.isEmpty());
  const QHash<QString, QString> n = {{QStringLiteral("n"), QStringLiteral("3")}};
  EXPECT_EQ(detail::lookup(&own.texts, english.texts, QStringLiteral("a.both"), {}), QStringLiteral("Beide"));
  EXPECT_EQ(detail::lookup(&own.texts, english.texts, QStringLiteral("a.only"), {}), QStringLiteral("Nur hier"));
  // Placeholders are filled in a fallback text too: "English only {n}" with n = 3 gives "English
  // only 3".
  EXPECT_EQ(detail::lookup(&own.texts, english.texts, QStringLiteral("a.missing"), n), QStringLiteral("English only 3"));
  EXPECT_EQ(detail::lookup(&own.texts, english.texts, QStringLiteral("a.nowhere"), {}), QStringLiteral("a.nowhere"));
  // A null own catalogue is allowed and means the locale has none; the lookup then starts with the
  // English texts.
  EXPECT_EQ(detail::lookup(nullptr, english.texts, QStringLiteral("a.both"), {}), QStringLiteral("Both"));
  // A group is not a text: its key falls through to the key itself.
  EXPECT_EQ(detail::lookup(&own.texts, english.texts, QStringLiteral("a"), {}), QStringLiteral("a"));
}

TEST(Lookup, CompiledCataloguesFollowTheSameRule) {
  EXPECT_EQ(text(QStringLiteral("de-DE"), QStringLiteral("common.copy")), QStringLiteral("Kopieren"));
  // An unsupported locale (also a different case of a supported one) reads the English texts.
  EXPECT_EQ(text(QStringLiteral("en-GB"), QStringLiteral("common.copy")), QStringLiteral("Copy"));
  // Codes are compared exactly, so "de-de" does not find the German catalogue. Turning loose tags
  // into supported codes is the job of detectLocale.
  EXPECT_EQ(text(QStringLiteral("de-de"), QStringLiteral("common.copy")), QStringLiteral("Copy"));
  // An unknown key comes back unchanged and the empty key gives an empty string, so a caller
  // always has something to show and gets no error from the lookup.
  EXPECT_EQ(text(QStringLiteral("de-DE"), QStringLiteral("no.such.key")), QStringLiteral("no.such.key"));
  EXPECT_EQ(text(QStringLiteral("de-DE"), QString()), QString());
  // "common" is a group with texts below it; contains answers true for whole keys of texts and not
  // for groups.
  EXPECT_FALSE(contains(QStringLiteral("de-DE"), QStringLiteral("common")));
  EXPECT_TRUE(contains(QStringLiteral("de-DE"), QStringLiteral("common.copy")));
}

TEST(Lookup, ParserReportsBadInputAndKeepsWhatItCan) {
  // Three inputs that give no catalogue: JSON cut off after the colon, a root that is an array
  // instead of an object, and no input at all.
  EXPECT_FALSE(detail::parseCatalogue("{\"a\": ").error.isEmpty());
  EXPECT_FALSE(detail::parseCatalogue("[\"a\"]").error.isEmpty());
  EXPECT_FALSE(detail::parseCatalogue("").error.isEmpty());

  // An error does not mean that there are no texts. The number 5 is left out, while the string
  // beside it and the empty string are kept, so code that needs a complete catalogue must look at
  // error as well.
  const detail::Parsed mixed = detail::parseCatalogue(R"({"a":{"n":5,"t":"text","e":""}})");
  EXPECT_FALSE(mixed.error.isEmpty());
  EXPECT_EQ(mixed.texts.value(QStringLiteral("a.t")), QStringLiteral("text"));
  EXPECT_FALSE(mixed.texts.contains(QStringLiteral("a.n")));
  EXPECT_TRUE(mixed.texts.contains(QStringLiteral("a.e")));

  // Nesting beyond the cap is reported and not followed; the shallow part stays.
  QByteArray deep = "{\"top\":\"ok\",";
  // Opens 200 groups inside each other and closes them again below, so the JSON is well formed and
  // only its depth can be the reason for the error.
  for (int i = 0; i < 200; ++i) deep += "\"g\":{";
  deep += "\"leaf\":\"x\"";
  for (int i = 0; i < 200; ++i) deep += "}";
  deep += "}";
  const detail::Parsed capped = detail::parseCatalogue(deep);
  EXPECT_FALSE(capped.error.isEmpty());
  EXPECT_EQ(capped.texts.value(QStringLiteral("top")), QStringLiteral("ok"));
  // Only "top" is left, which shows that the leaf under the 200 groups was not stored under a
  // shortened key either.
  EXPECT_EQ(capped.texts.size(), 1);
}

TEST(Placeholders, SubstitutionCases) {
  // The value of name looks like a placeholder itself, which makes a second substitution pass
  // visible: "{name}" would then end as "5" instead of "{n}".
  const QHash<QString, QString> p = {{QStringLiteral("n"), QStringLiteral("5")},
                                     {QStringLiteral("name"), QStringLiteral("{n}")}};
  // Unknown or malformed placeholders stay as written. In "{{n}}" the outer brace starts no valid
  // name, so only the inner {n} is replaced and the outer pair remains around the 5.
  const std::pair<const char*, const char*> rows[] = {
      {"{n} items", "5 items"},
      {"a {n} b {n}", "a 5 b 5"},
      {"{missing} stays", "{missing} stays"},
      {"{} and {n", "{} and {n"},
      {"{{n}}", "{5}"},
      {"{name}", "{n}"},  // a value is inserted as is, never substituted again
      {"{ n }", "{ n }"},
      {"100% {n}$ \\n", "100% 5$ \\n"},  // no other character is special
      {"", ""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(substitute(QString::fromUtf8(in), p), QString::fromUtf8(out)) << in;
  EXPECT_EQ(substitute(QStringLiteral("{n}"), {}), QStringLiteral("{n}"));
}

// ---- Locales and detection -----------------------------------------------------------------

TEST(Locales, NineCodesWithNativeLabels) {
  const QStringList expected = {QStringLiteral("zh-CN"), QStringLiteral("zh-TW"), QStringLiteral("en-US"),
                                QStringLiteral("ja-JP"), QStringLiteral("ko-KR"), QStringLiteral("it-IT"),
                                QStringLiteral("de-DE"), QStringLiteral("ru-RU"), QStringLiteral("fr-FR")};
  // The list comparison checks the order as well as the codes.
  EXPECT_EQ(locales(), expected);
  EXPECT_EQ(nativeLabel(QStringLiteral("zh-CN")), QStringLiteral("简体中文"));
  EXPECT_EQ(nativeLabel(QStringLiteral("zh-TW")), QStringLiteral("繁體中文"));
  EXPECT_EQ(nativeLabel(QStringLiteral("ja-JP")), QStringLiteral("日本語"));
  EXPECT_EQ(nativeLabel(QStringLiteral("ko-KR")), QStringLiteral("한국어"));
  EXPECT_EQ(nativeLabel(QStringLiteral("ru-RU")), QStringLiteral("Русский"));
  EXPECT_EQ(nativeLabel(QStringLiteral("fr-FR")), QStringLiteral("Français"));
  EXPECT_TRUE(nativeLabel(QStringLiteral("en-GB")).isEmpty());
  for (const QString& code : expected) EXPECT_TRUE(isSupported(code));
  // Near misses in case, separator, region or spacing are refused: isSupported takes only the
  // exact code. The detection test below accepts "de_DE.UTF-8", so raw system tags have to pass
  // through detectLocale first.
  for (const char* bad : {"en-GB", "en-us", "EN-US", "en", "de_DE", "", " en-US"}) {
    EXPECT_FALSE(isSupported(QString::fromUtf8(bad))) << bad;
  }
}

TEST(Locales, DetectionTable) {
  struct Row {
    // The tags are in order of preference, first choice first.
    std::vector<const char*> tags;
    const char* expected;
  };
  // The first tag with a supported language wins, whatever its region: es-ES is passed over and
  // fr-CA gives fr-FR, while en-GB stops the search before de-DE. Chinese is split by script or
  // region: Hant, TW, HK and MO lead to zh-TW, the others here to zh-CN. "C" is skipped and does
  // not count as English, so ja_JP after it is still found. With no match the result is en-US.
  const Row rows[] = {
      {{"es-ES", "fr-CA"}, "fr-FR"},
      {{"zh-Hant-HK"}, "zh-TW"},
      {{"zh-TW"}, "zh-TW"},
      {{"zh-MO"}, "zh-TW"},
      {{"zh-HK"}, "zh-TW"},
      {{"zh-Hans-CN"}, "zh-CN"},
      {{"zh-SG"}, "zh-CN"},
      {{"zh-CN"}, "zh-CN"},
      {{"zh"}, "zh-CN"},
      {{"pt-BR"}, "en-US"},
      {{}, "en-US"},
      {{"", "C", "POSIX"}, "en-US"},
      {{"en-GB", "de-DE"}, "en-US"},
      {{"ja"}, "ja-JP"},
      {{"ko-KR"}, "ko-KR"},
      {{"it-CH"}, "it-IT"},
      {{"de-AT"}, "de-DE"},
      {{"ru"}, "ru-RU"},
      {{"FR-be"}, "fr-FR"},
      // POSIX forms of LANG / LC_MESSAGES / LANGUAGE.
      {{"de_DE.UTF-8"}, "de-DE"},
      {{"zh_TW"}, "zh-TW"},
      {{"zh_TW.UTF-8"}, "zh-TW"},
      {{"zh_CN.UTF-8"}, "zh-CN"},
      {{"zh_HK.Big5-HKSCS"}, "zh-TW"},
      {{"zh_SG.gb2312"}, "zh-CN"},
      {{"sr_RS@latin", "ru_RU.KOI8-R"}, "ru-RU"},
      {{"C.UTF-8", "ja_JP.eucJP"}, "ja-JP"},
  };
  for (const Row& row : rows) {
    QStringList tags;
    for (const char* t : row.tags) tags.append(QString::fromUtf8(t));
    EXPECT_EQ(detectLocale(tags), QString::fromUtf8(row.expected)) << tags.join(QLatin1Char(',')).toStdString();
  }
}

TEST(Locales, SystemListDetectsASupportedLocale) {
  // The list depends on the machine running the test, so only the guarantee is checked: even an
  // empty list or one of unsupported languages yields a supported code.
  EXPECT_TRUE(isSupported(detectLocale(systemPreferredLanguages())));
}

// ---- Current locale ------------------------------------------------------------------------

TEST(CurrentLocaleTest, SwitchEmitsOnceAndIgnoresUnsupported) {
  CurrentLocale& current = CurrentLocale::instance();
  EXPECT_TRUE(isSupported(current.code()));
  // The instance is shared by the whole process and may hold any locale here. Starting from
  // English makes the switch to German below a real change, and doing it before connecting keeps
  // this one out of seen.
  current.set(QStringLiteral("en-US"));

  QStringList seen;
  // The connection has no receiver object, so the lambda runs directly during the emit, and seen
  // is up to date when set returns.
  const auto connection = QObject::connect(&current, &CurrentLocale::changed, [&](const QString& code) { seen.append(code); });
  current.set(QStringLiteral("de-DE"));
  current.set(QStringLiteral("de-DE"));
  current.set(QStringLiteral("en-GB"));
  current.set(QString());
  // Four calls leave one entry: the repeated de-DE, the unsupported en-GB and the empty code emit
  // nothing and do not move the current locale.
  EXPECT_EQ(seen, QStringList{QStringLiteral("de-DE")});
  EXPECT_EQ(current.code(), QStringLiteral("de-DE"));
  // tr takes no locale and reads the current one at the time of the call, so the same key gives
  // another text after the next switch.
  EXPECT_EQ(tr(QStringLiteral("app.settings")), QStringLiteral("Einstellungen"));

  current.set(QStringLiteral("ja-JP"));
  EXPECT_EQ(seen.size(), 2);
  EXPECT_EQ(tr(QStringLiteral("app.settings")), QStringLiteral("設定"));
  EXPECT_EQ(tr(QStringLiteral("tools.random-number.insufficientRange"), {{QStringLiteral("n"), QStringLiteral("7")}})
                .contains(QStringLiteral("7")),
            true);
  // The lambda holds a reference to the local list, so it must be disconnected before the test
  // returns: the instance outlives the list, and a later change would write to a destroyed object.
  // English is then restored for tests that run afterwards in the same process.
  QObject::disconnect(connection);
  current.set(QStringLiteral("en-US"));
}

}  // namespace
}  // namespace qb::i18n
