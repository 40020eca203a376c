// The tool catalogue: the tables, the look-ups, the texts per locale, the icon list and the tool
// search.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "shell/catalogue/catalogue.h"
#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"

#ifndef QB_SOURCE_DIR
#error "QB_SOURCE_DIR must name the source tree"
#endif

namespace qb::catalogue {
namespace {

// The ids of a result, blank-separated, so that a failure prints readably.
std::string idsOf(const std::vector<const Tool*>& list) {
  // Keeps the order of the result, so comparing two of these strings checks the order as well as
  // the set. No matches give an empty string.
  QStringList ids;
  for (const Tool* t : list) ids.append(t->id);
  return ids.join(QLatin1Char(' ')).toStdString();
}

// ---- Tables --------------------------------------------------------------------------------

TEST(Tables, ThirtyToolsExactlyAsListed) {
  // One expected record per tool. The texts are UTF-8 literals, and the table repeats the
  // catalogue by hand so that an accidental change there shows up as a difference here.
  struct Row {
    const char* id;
    const char* category;
    const char* path;
    const char* icon;
    const char* englishTitle;
    std::vector<const char*> keywords;
  };
  const Row rows[] = {
      {"timestamp", "convert", "/convert/timestamp", "clock", "Timestamp", {"timestamp", "时间戳", "unix", "epoch", "日期", "date", "time", "时间"}},
      {"color", "convert", "/convert/color", "palette", "Color Picker", {"color", "颜色", "hex", "rgb", "hsl", "picker", "取色"}},
      {"binary", "convert", "/convert/binary", "binary", "Radix Converter", {"binary", "进制", "radix", "hex", "十六进制", "八进制", "octal", "decimal"}},
      {"markdown-html", "convert", "/convert/markdown-html", "file-code-corner", "Markdown ⇄ HTML", {"markdown", "html", "md", "渲染", "render"}},
      {"html-escape", "convert", "/convert/html-escape", "remove-formatting", "HTML Escape", {"escape", "转义", "unescape", "entity", "实体", "html"}},
      {"url-path", "convert", "/convert/url-path", "route", "URL Path", {"url", "path", "slug", "路径", "slugify"}},
      {"variable-name", "convert", "/convert/variable-name", "case-sensitive", "Variable Naming", {"variable", "命名", "camel", "snake", "kebab", "驼峰", "下划线", "case"}},
      {"json-format", "format", "/format/json", "braces", "JSON Formatter", {"json", "格式化", "format", "pretty", "校验", "validate"}},
      {"sql-format", "format", "/format/sql", "database", "SQL Formatter", {"sql", "美化", "format", "beautify"}},
      {"xml-format", "format", "/format/xml", "code-xml", "XML Formatter", {"xml", "格式化", "format", "压缩", "minify"}},
      {"css-format", "format", "/format/css", "paintbrush", "CSS Formatter", {"css", "格式化", "format", "压缩", "minify", "样式"}},
      {"js-format", "format", "/format/js", "file-code", "JavaScript Formatter", {"js", "javascript", "格式化", "format", "压缩", "minify", "混淆"}},
      {"html-format", "format", "/format/html", "code-xml", "HTML Formatter", {"html", "格式化", "format", "压缩", "minify"}},
      {"random-string", "generate", "/generate/string", "type", "Random String", {"random", "string", "随机", "字符串", "密码", "password"}},
      {"uuid", "generate", "/generate/uuid", "fingerprint-pattern", "UUID Generator", {"uuid", "guid", "标识", "identifier"}},
      {"random-number", "generate", "/generate/number", "dices", "Random Number", {"random", "number", "随机数", "骰子"}},
      {"cron", "generate", "/generate/cron", "calendar-clock", "Cron Builder", {"cron", "crontab", "定时", "schedule", "表达式"}},
      {"hash", "encode", "/encode/hash", "hash", "Text Hashing", {"hash", "哈希", "sha1", "sha256", "sha512", "摘要", "digest"}},
      {"md5", "encode", "/encode/md5", "barcode", "MD5", {"md5", "哈希", "hash"}},
      {"url-codec", "encode", "/encode/url", "link-2", "URL Encode/Decode", {"url", "encode", "decode", "编码", "解码", "百分号"}},
      {"base64", "encode", "/encode/base64", "sigma", "Base64 Encode/Decode", {"base64", "编码", "解码", "encode", "decode"}},
      {"text-stats", "text", "/text/statistics", "chart-column", "Text Statistics", {"statistics", "统计", "字数", "count", "words"}},
      {"text-diff", "text", "/text/diff", "git-compare", "Text Diff", {"diff", "比较", "差异", "compare"}},
      {"doc-sql", "docs", "/docs/sql", "database", "SQL Cheat Sheet", {"sql", "速查", "cheatsheet", "语法", "命令"}},
      {"doc-git", "docs", "/docs/git", "git-branch", "Git Cheat Sheet", {"git", "速查", "cheatsheet", "版本", "命令"}},
      {"doc-linux", "docs", "/docs/linux", "terminal", "Linux Cheat Sheet", {"linux", "shell", "速查", "cheatsheet", "命令"}},
      {"doc-markdown", "docs", "/docs/markdown", "book-bookmark", "Markdown Cheat Sheet", {"markdown", "md", "语法", "速查", "cheatsheet"}},
      {"doc-http", "docs", "/docs/http", "globe", "HTTP Status Codes", {"http", "status", "状态码", "速查", "cheatsheet"}},
      {"doc-regex", "docs", "/docs/regex", "regex", "Regex Basics", {"regex", "正则", "regular", "速查", "cheatsheet"}},
      {"doc-curl", "docs", "/docs/curl", "square-terminal", "CURL Guide", {"curl", "http", "请求", "速查", "cheatsheet"}},
  };
  // This has to be an assertion that ends the test: the loop indexes the catalogue by the length
  // of the expected table and would read past its end if the catalogue were shorter.
  ASSERT_EQ(tools().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Tool& t = tools()[i];
    const Row& r = rows[i];
    SCOPED_TRACE(r.id);
    // A tool's enum value is also its position in the table: json-format stands at index 7, so its
    // kind must be 7. Moving a record without moving its enum value would make tool() return
    // another tool. The address comparison after it demands the table's own record and not a copy.
    EXPECT_EQ(static_cast<std::size_t>(t.kind), i);
    EXPECT_EQ(&tool(t.kind), &t);
    EXPECT_EQ(t.id, QString::fromUtf8(r.id));
    EXPECT_EQ(t.categoryId, QString::fromUtf8(r.category));
    // The category is held twice, as an enum value and as an id, and the two must name the same
    // category.
    EXPECT_EQ(category(t.category).id, t.categoryId);
    EXPECT_EQ(t.path, QString::fromUtf8(r.path));
    EXPECT_EQ(t.icon, QString::fromUtf8(r.icon));
    QStringList keywords;
    for (const char* k : r.keywords) keywords.append(QString::fromUtf8(k));
    EXPECT_EQ(t.keywords, keywords);
    EXPECT_EQ(toolTitle(t, QStringLiteral("en-US")), QString::fromUtf8(r.englishTitle));
    // Only the first part of a path is tied to the category. The rest need not repeat the id:
    // text-stats lives at /text/statistics.
    EXPECT_TRUE(t.path.startsWith(QLatin1Char('/') + t.categoryId + QLatin1Char('/')));
  }
}

TEST(Tables, SixCategoriesInDisplayOrder) {
  const std::tuple<const char*, const char*, const char*> rows[] = {
      {"convert", "repeat", "Convert"},     {"format", "braces", "Format"},
      {"generate", "dices", "Generate"},    {"encode", "hash", "Encode & Hash"},
      {"text", "type", "Text"},             {"docs", "book-open", "Cheat Sheets"},
  };
  ASSERT_EQ(categories().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const auto& [id, icon, label] = rows[i];
    const Category& c = categories()[i];
    // The same rule as for tools: the enum value is the index, so the order shown on the dashboard
    // and the order of the enum can only change together.
    EXPECT_EQ(static_cast<std::size_t>(c.kind), i);
    EXPECT_EQ(c.id, QString::fromUtf8(id));
    EXPECT_EQ(c.icon, QString::fromUtf8(icon));
    EXPECT_EQ(categoryLabel(c, QStringLiteral("en-US")), QString::fromUtf8(label));
    EXPECT_EQ(categoryById(c.id), &c);
  }
  EXPECT_EQ(categoryById(u"Convert"), nullptr);
  // Category sizes in catalogue order: seven converters, six formatters, four generators, four
  // encoders, two text tools, seven sheets.
  const std::size_t sizes[] = {7, 6, 4, 4, 2, 7};
  // The sizes add up to 30, the size of the whole catalogue. A tool moved to another category
  // changes two of these numbers.
  for (std::size_t i = 0; i < std::size(sizes); ++i) {
    EXPECT_EQ(toolsOf(categories()[i].kind).size(), sizes[i]) << categories()[i].id.toStdString();
  }
}

TEST(Tables, IdsAndPathsAreUniqueAndFoundBack) {
  QSet<QString> ids;
  QSet<QString> paths;
  for (const Tool& t : tools()) {
    // Checked before the insertion; the other way round every id would already be in the set.
    // Comparing addresses below also shows that the look-up finds this very record and not an
    // earlier one with the same key.
    EXPECT_FALSE(ids.contains(t.id)) << t.id.toStdString();
    EXPECT_FALSE(paths.contains(t.path)) << t.path.toStdString();
    ids.insert(t.id);
    paths.insert(t.path);
    EXPECT_EQ(byId(t.id), &t);
    EXPECT_EQ(byPath(t.path), &t);
  }
  // Absent ids and routes give no record: a short name is not an id, ids are case-sensitive,
  // and the dashboard and settings routes are not tools.
  for (const char* absent : {"", "json", "JSON-FORMAT", "json-format ", "doc-foo", "/format/json"}) {
    EXPECT_EQ(byId(QString::fromUtf8(absent)), nullptr) << absent;
  }
  // Routes must match exactly too. A trailing slash, another letter case or a missing leading
  // slash gives null.
  for (const char* absent : {"", "/", "/settings", "/format/json/", "/format/JSON", "format/json", "json-format"}) {
    EXPECT_EQ(byPath(QString::fromUtf8(absent)), nullptr) << absent;
  }
  EXPECT_EQ(byId(u"json-format")->path, QStringLiteral("/format/json"));
  EXPECT_EQ(byPath(u"/text/statistics")->id, QStringLiteral("text-stats"));
}

TEST(Texts, EveryToolAndCategoryHasItsTextsInEveryLocale) {
  for (const QString& code : i18n::locales()) {
    for (const Tool& t : tools()) {
      // Asks each locale for the key itself, so a missing translation is reported together with
      // its locale and tool.
      EXPECT_TRUE(i18n::contains(code, t.titleKey())) << code.toStdString() << " " << t.id.toStdString();
      EXPECT_TRUE(i18n::contains(code, t.descKey())) << code.toStdString() << " " << t.id.toStdString();
    }
    for (const Category& c : categories()) {
      EXPECT_TRUE(i18n::contains(code, QStringLiteral("categories.") + c.id)) << c.id.toStdString();
    }
  }
  // Three samples with their real texts, one each for a title, a description and a category label.
  // The loop above proves only that the keys exist, not that the functions read the right ones.
  EXPECT_EQ(toolTitle(tool(ToolId::Timestamp), QStringLiteral("zh-CN")), QStringLiteral("时间戳转换"));
  EXPECT_EQ(toolDescription(tool(ToolId::JsonFormat), QStringLiteral("en-US")),
            QStringLiteral("Format, minify and validate JSON with optional key sorting."));
  EXPECT_EQ(categoryLabel(category(CategoryId::Docs), QStringLiteral("de-DE")), QStringLiteral("Spickzettel"));
}

TEST(Icons, ListCoversEveryGlyphTheShellDraws) {
  const QStringList& names = iconNames();
  const QSet<QString> set(names.begin(), names.end());
  // A set drops repeated names, so equal sizes mean that the list has no duplicates.
  EXPECT_EQ(set.size(), names.size()) << "duplicate icon names";
  for (const Tool& t : tools()) EXPECT_TRUE(set.contains(t.icon)) << t.icon.toStdString();
  for (const Category& c : categories()) EXPECT_TRUE(set.contains(c.icon)) << c.icon.toStdString();
  // Glyphs drawn by the shell's own controls. No tool or category record mentions them all, so the
  // two loops above would not notice if one were dropped from the list.
  for (const char* shell : {"layout-grid", "settings", "wrench", "search", "refresh-cw", "triangle-alert", "star",
                            "copy", "check"}) {
    EXPECT_TRUE(set.contains(QString::fromUtf8(shell))) << shell;
  }
}

// The names must be glyphs of the pinned icon package, or the widgets library embeds nothing for them.
TEST(Icons, EveryNameIsAGlyphOfThePinnedIconSet) {
  // The macro must expand to a string literal, because it is joined with the rest of the path at
  // compile time.
  const QDir icons(QStringLiteral(QB_SOURCE_DIR "/node_modules/lucide-static/icons"));
  // Without the installed package the test is skipped and not failed, so a run in such a tree says
  // nothing about the names.
  if (!icons.exists()) GTEST_SKIP() << "icon package not installed (scripts/setup.sh installs it)";
  for (const QString& name : iconNames()) {
    // Each name is the file name without its ending: "clock" must exist as clock.svg.
    EXPECT_TRUE(QFile::exists(icons.filePath(name + QStringLiteral(".svg")))) << name.toStdString();
  }
}

// ---- Search --------------------------------------------------------------------------------

TEST(Search, BlankQueriesGiveEveryToolInOrder) {
  std::vector<const Tool*> everything;
  for (const Tool& t : tools()) everything.push_back(&t);
  const std::string all = idsOf(everything);
  // A null string, ordinary blanks, control characters and wide Unicode spaces must all count as
  // no query. The result is then the whole catalogue in table order, in each locale.
  const QString blanks[] = {
      QString(),
      QStringLiteral("   "),
      QStringLiteral("\t\n\r\v\f"),
      QString::fromUtf16(u"\u00A0\uFEFF\u1680\u2000\u200A\u202F\u205F\u3000\u2028\u2029"),
  };
  for (const QString& code : i18n::locales()) {
    for (const QString& blank : blanks) EXPECT_EQ(idsOf(search(blank, code)), all) << code.toStdString();
  }
}

TEST(Search, EdgeCasesInEveryLocale) {
  struct Row {
    const char* query;
    const char* expected;  // ids in catalogue order, blank-separated
  };
  // These queries hit ids or keywords, which do not depend on the language, so one expected list
  // holds for all locales. Part of a word is enough: "cheat" finds the keyword "cheatsheet", and
  // "md" finds md5 as well as the two tools that have "md" as a keyword.
  const Row rows[] = {
      {"JSON", "json-format"},
      {"cheat", "doc-sql doc-git doc-linux doc-markdown doc-http doc-regex doc-curl"},
      {"CheatSheet", "doc-sql doc-git doc-linux doc-markdown doc-http doc-regex doc-curl"},
      {"format", "json-format sql-format xml-format css-format js-format html-format"},
      {"http", "doc-http doc-curl"},
      {"md", "markdown-html md5 doc-markdown"},
      {"hex", "color binary"},
      {"速查", "doc-sql doc-git doc-linux doc-markdown doc-http doc-regex doc-curl"},
      {"  json  ", "json-format"},
      {"\xE3\x80\x80sql\xE2\x80\xA9", "sql-format doc-sql"},  // U+3000 and U+2029 around the query
      {"zzzz", ""},
      {"json\xE2\x80\x8B", ""},  // U+200B is not white space: the query keeps it and matches nothing
  };
  for (const QString& code : i18n::locales()) {
    for (const Row& row : rows) {
      // Compares order as well as content; an empty expected string demands an empty result.
      EXPECT_EQ(idsOf(search(QString::fromUtf8(row.query), code)), std::string(row.expected))
          << "query \"" << row.query << "\" in " << code.toStdString();
    }
  }
}

TEST(Search, TitlesCountOnlyInTheirOwnLocale) {
  struct Row {
    const char* locale;
    const char* query;
    const char* expected;
  };
  // Keywords count in each locale, titles only in the one being searched. The text must contain
  // the query, not the reverse: "时间戳转换" finds nothing in English although the keyword "时间戳" is
  // part of it. In German "spickzettel" gives four of the seven sheets, since the other three
  // titles lack the word.
  const Row rows[] = {
      {"en-US", "时间", "timestamp"},  // keyword
      {"en-US", "base", "base64"},
      {"en-US", "json format", "json-format"},  // inner blank kept, matched in the title
      {"en-US", "Zeitstempel", ""},             // German title only
      {"de-DE", "Zeitstempel", "timestamp"},
      {"de-DE", "ZEITSTEMPEL", "timestamp"},
      {"en-US", "Spickzettel", ""},
      {"de-DE", "spickzettel", "doc-sql doc-git doc-linux doc-markdown"},
      {"en-US", "时间戳转换", ""},
      {"zh-CN", "时间戳转换", "timestamp"},
      {"zh-TW", "時間戳", "timestamp"},
      {"ru-RU", "ФОРМАТИРОВАНИЕ JSON", "json-format"},  // Unicode lower-casing of query and title
      {"en-US", "ФОРМАТИРОВАНИЕ", ""},
      {"fr-FR", "HORODATAGE", "timestamp"},
      {"ja-JP", "タイムスタンプ", "timestamp"},
      {"en-US", "Radix", "binary"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(idsOf(search(QString::fromUtf8(row.query), QString::fromUtf8(row.locale))), std::string(row.expected))
        << "query \"" << row.query << "\" in " << row.locale;
  }
}

TEST(Search, DefaultsToTheCurrentLocale) {
  i18n::CurrentLocale& current = i18n::CurrentLocale::instance();
  // The current locale is shared by the whole process, so it is put back at the end for the tests
  // that follow. The checks in between are expectations and not assertions, so a failing one does
  // not skip the restoring line.
  const QString before = current.code();
  current.set(QStringLiteral("de-DE"));
  EXPECT_EQ(idsOf(search(u"Zeitstempel")), "timestamp");
  EXPECT_EQ(toolTitle(tool(ToolId::Timestamp)), QStringLiteral("Zeitstempel-Konvertierung"));
  current.set(QStringLiteral("en-US"));
  // The same query finds nothing once the locale has changed, so the default must be read on each
  // call and not remembered from the first.
  EXPECT_TRUE(search(u"Zeitstempel").empty());
  EXPECT_EQ(toolTitle(tool(ToolId::Timestamp)), QStringLiteral("Timestamp"));
  current.set(before);
}

TEST(Trim, WideWhiteSpaceSet) {
  const char16_t set[] = {u' ',    u'\t',   u'\n',   u'\r',   u'\v',   u'\f',   0x00A0, 0xFEFF, 0x1680, 0x2000,
                          0x2001,  0x2005,  0x200A,  0x202F,  0x205F,  0x3000,  0x2028, 0x2029};
  for (char16_t c : set) {
    // One pad character goes in front and two behind, so trimming has to remove a run and not just
    // a single character. The ordinary blank inside "a b" must stay.
    const QString pad{QChar(c)};
    EXPECT_EQ(trimWide(pad + QStringLiteral("a b") + pad + pad), QStringLiteral("a b")) << int(c);
    EXPECT_TRUE(isWideSpace(c)) << int(c);
  }
  // Outside the set: zero-width space, Mongolian vowel separator, next line, ideographic comma.
  for (char16_t c : {char16_t(0x200B), char16_t(0x180E), char16_t(0x0085), char16_t(0x3001)}) {
    const QString s = QChar(c) + QStringLiteral("a") + QChar(c);
    EXPECT_EQ(trimWide(s), s) << int(c);
    EXPECT_FALSE(isWideSpace(c)) << int(c);
  }
  EXPECT_EQ(trimWide(u""), QString());
  EXPECT_EQ(trimWide(u" \u3000 "), QString());
  // A character outside the Basic Multilingual Plane is never trimmed.
  EXPECT_EQ(trimWide(u" \U0001F600 "), QString::fromUtf16(u"\U0001F600"));
}

}  // namespace
}  // namespace qb::catalogue
