// The catalogue tables and the tool search. The tables are built once, on first use; the search
// runs over thirty records on every keystroke and needs no index.

#include "shell/catalogue/catalogue.h"

#include "common/wide_space.h"

#include "shell/i18n/current_locale.h"
#include "shell/i18n/localizer.h"

namespace qb::catalogue {
namespace {

// Lower-cases the keywords once, at build time, because search() compares them case-sensitively
// with a lower-cased query.
QStringList words(std::initializer_list<const char*> list) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(list.size()));
  for (const char* w : list) out.append(QString::fromUtf8(w).toLower());
  return out;
}

// Holds both tables together so that one initialisation fills them in the needed order: each tool
// copies its category's id.
struct Tables {
  std::vector<Category> categories;
  std::vector<Tool> tools;
};

// The function-local static is built by the first caller, and C++ makes other threads wait until
// it is complete. Nothing changes the vectors afterwards, so the pointers and references handed
// out by the functions below stay valid until static destruction.
const Tables& tables() {
  static const Tables t = [] {
    Tables out;
    using C = CategoryId;
    // Row order is part of the contract: category() and add() use the enumerator's value as an
    // index. C::Docs, in the sixth row, must therefore have the value 5. A new category goes at
    // the same position in the enum and here.
    out.categories = {
        {C::Convert, QStringLiteral("convert"), QStringLiteral("repeat")},
        {C::Format, QStringLiteral("format"), QStringLiteral("braces")},
        {C::Generate, QStringLiteral("generate"), QStringLiteral("dices")},
        {C::Encode, QStringLiteral("encode"), QStringLiteral("hash")},
        {C::Text, QStringLiteral("text"), QStringLiteral("type")},
        {C::Docs, QStringLiteral("docs"), QStringLiteral("book-open")},
    };
    // Appends one tool and looks up its category id by index, so the categories have to be filled
    // before the first call.
    auto add = [&](ToolId kind, const char* id, CategoryId category, const char* path, const char* icon,
                   std::initializer_list<const char*> keywords) {
      out.tools.push_back(Tool{kind, QString::fromUtf8(id), category,
                               out.categories[static_cast<std::size_t>(category)].id, QString::fromUtf8(path),
                               QString::fromUtf8(icon), words(keywords)});
    };
    using T = ToolId;
    // The calls must follow the order of ToolId, because tool() indexes this table by enumerator
    // value: T::Binary is added third and has to equal 2. The same order is what toolsOf() and
    // search() return, so moving a row also changes the order their callers receive.
    add(T::Timestamp, "timestamp", C::Convert, "/convert/timestamp", "clock",
        {"timestamp", "时间戳", "unix", "epoch", "日期", "date", "time", "时间"});
    add(T::Color, "color", C::Convert, "/convert/color", "palette",
        {"color", "颜色", "hex", "rgb", "hsl", "picker", "取色"});
    add(T::Binary, "binary", C::Convert, "/convert/binary", "binary",
        {"binary", "进制", "radix", "hex", "十六进制", "八进制", "octal", "decimal"});
    add(T::MarkdownHtml, "markdown-html", C::Convert, "/convert/markdown-html", "file-code-corner",
        {"markdown", "html", "md", "渲染", "render"});
    add(T::HtmlEscape, "html-escape", C::Convert, "/convert/html-escape", "remove-formatting",
        {"escape", "转义", "unescape", "entity", "实体", "html"});
    add(T::UrlPath, "url-path", C::Convert, "/convert/url-path", "route", {"url", "path", "slug", "路径", "slugify"});
    add(T::VariableName, "variable-name", C::Convert, "/convert/variable-name", "case-sensitive",
        {"variable", "命名", "camel", "snake", "kebab", "驼峰", "下划线", "case"});
    add(T::JsonFormat, "json-format", C::Format, "/format/json", "braces",
        {"json", "格式化", "format", "pretty", "校验", "validate"});
    add(T::SqlFormat, "sql-format", C::Format, "/format/sql", "database", {"sql", "美化", "format", "beautify"});
    add(T::XmlFormat, "xml-format", C::Format, "/format/xml", "code-xml", {"xml", "格式化", "format", "压缩", "minify"});
    add(T::CssFormat, "css-format", C::Format, "/format/css", "paintbrush",
        {"css", "格式化", "format", "压缩", "minify", "样式"});
    add(T::JsFormat, "js-format", C::Format, "/format/js", "file-code",
        {"js", "javascript", "格式化", "format", "压缩", "minify", "混淆"});
    add(T::HtmlFormat, "html-format", C::Format, "/format/html", "code-xml",
        {"html", "格式化", "format", "压缩", "minify"});
    add(T::RandomString, "random-string", C::Generate, "/generate/string", "type",
        {"random", "string", "随机", "字符串", "密码", "password"});
    add(T::Uuid, "uuid", C::Generate, "/generate/uuid", "fingerprint-pattern", {"uuid", "guid", "标识", "identifier"});
    add(T::RandomNumber, "random-number", C::Generate, "/generate/number", "dices", {"random", "number", "随机数", "骰子"});
    add(T::Cron, "cron", C::Generate, "/generate/cron", "calendar-clock", {"cron", "crontab", "定时", "schedule", "表达式"});
    add(T::Hash, "hash", C::Encode, "/encode/hash", "hash", {"hash", "哈希", "sha1", "sha256", "sha512", "摘要", "digest"});
    add(T::Md5, "md5", C::Encode, "/encode/md5", "barcode", {"md5", "哈希", "hash"});
    add(T::UrlCodec, "url-codec", C::Encode, "/encode/url", "link-2", {"url", "encode", "decode", "编码", "解码", "百分号"});
    add(T::Base64, "base64", C::Encode, "/encode/base64", "sigma", {"base64", "编码", "解码", "encode", "decode"});
    add(T::TextStats, "text-stats", C::Text, "/text/statistics", "chart-column", {"statistics", "统计", "字数", "count", "words"});
    add(T::TextDiff, "text-diff", C::Text, "/text/diff", "git-compare", {"diff", "比较", "差异", "compare"});
    add(T::DocSql, "doc-sql", C::Docs, "/docs/sql", "database", {"sql", "速查", "cheatsheet", "语法", "命令"});
    add(T::DocGit, "doc-git", C::Docs, "/docs/git", "git-branch", {"git", "速查", "cheatsheet", "版本", "命令"});
    add(T::DocLinux, "doc-linux", C::Docs, "/docs/linux", "terminal", {"linux", "shell", "速查", "cheatsheet", "命令"});
    add(T::DocMarkdown, "doc-markdown", C::Docs, "/docs/markdown", "book-bookmark", {"markdown", "md", "语法", "速查", "cheatsheet"});
    add(T::DocHttp, "doc-http", C::Docs, "/docs/http", "globe", {"http", "status", "状态码", "速查", "cheatsheet"});
    add(T::DocRegex, "doc-regex", C::Docs, "/docs/regex", "regex", {"regex", "正则", "regular", "速查", "cheatsheet"});
    add(T::DocCurl, "doc-curl", C::Docs, "/docs/curl", "square-terminal", {"curl", "http", "请求", "速查", "cheatsheet"});
    return out;
  }();
  return t;
}

}  // namespace

const std::vector<Category>& categories() { return tables().categories; }
const std::vector<Tool>& tools() { return tables().tools; }

// Both lookups index without a bounds check, so the argument has to be a real enumerator. For
// strings, use categoryById(), byPath() or byId(), which can answer with null.
const Category& category(CategoryId kind) { return tables().categories[static_cast<std::size_t>(kind)]; }
const Tool& tool(ToolId kind) { return tables().tools[static_cast<std::size_t>(kind)]; }

const Category* categoryById(QStringView id) {
  for (const Category& c : tables().categories) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Needs an exact, case-sensitive match of the whole path: "/convert/color" finds a tool,
// "/convert/color/" gives null. The result points into the shared table, so the caller must not
// delete it.
const Tool* byPath(QStringView path) {
  for (const Tool& t : tables().tools) {
    if (t.path == path) return &t;
  }
  return nullptr;
}

const Tool* byId(QStringView id) {
  for (const Tool& t : tables().tools) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// Keeps table order: C::Text gives text-stats, then text-diff. A category without tools gives an
// empty vector.
std::vector<const Tool*> toolsOf(CategoryId kind) {
  std::vector<const Tool*> out;
  for (const Tool& t : tables().tools) {
    if (t.category == kind) out.push_back(&t);
  }
  return out;
}

QString toolTitle(const Tool& tool, const QString& locale) { return i18n::text(locale, tool.titleKey()); }
// The overloads without a locale read the current one on each call, so a caller has to ask again
// after a language change instead of keeping the old string.
QString toolTitle(const Tool& tool) { return toolTitle(tool, i18n::CurrentLocale::instance().code()); }
QString toolDescription(const Tool& tool, const QString& locale) { return i18n::text(locale, tool.descKey()); }
QString toolDescription(const Tool& tool) { return toolDescription(tool, i18n::CurrentLocale::instance().code()); }
QString categoryLabel(const Category& category, const QString& locale) {
  return i18n::text(locale, QStringLiteral("categories.") + category.id);
}
QString categoryLabel(const Category& category) {
  return categoryLabel(category, i18n::CurrentLocale::instance().code());
}


// The qb:: qualifier is needed: inside this namespace the bare name would find this function
// itself and recurse without end.
bool isWideSpace(char32_t c) { return qb::isWideSpace(c); }

// Strips the characters isWideSpace() accepts from both ends and leaves those inside the text
// alone.
QString trimWide(QStringView text) {
  // Every character of the set lies in the Basic Multilingual Plane, so checking UTF-16 units is
  // exact: a surrogate is never one of them.
  qsizetype begin = 0;
  // end is one past the last kept unit. With two such characters before "a b" and one after, the
  // length is 6, begin stops at 2 and end at 5, so three units remain.
  qsizetype end = text.size();
  while (begin < end && isWideSpace(text[begin].unicode())) ++begin;
  while (end > begin && isWideSpace(text[end - 1].unicode())) --end;
  // The second loop stops at begin, so text made up only of such characters gives a length of zero
  // and an empty string, not a negative length.
  return text.sliced(begin, end - begin).toString();
}

// Returns the tools that contain the query as one substring of their id, their title in the given
// locale or a keyword. Results come in table order, not ranked. The query is not split into words,
// so a space inside it has to match too.
std::vector<const Tool*> search(QStringView query, const QString& locale) {
  const QString needle = trimWide(query).toLower();
  std::vector<const Tool*> out;
  const std::vector<Tool>& all = tables().tools;
  out.reserve(all.size());
  for (const Tool& t : all) {
    // An empty or blank query matches every tool. Ids are compared as they stand, which works
    // because the table writes them in lower case; an id with a capital would not match here.
    bool hit = needle.isEmpty() || t.id.contains(needle);
    if (!hit) hit = toolTitle(t, locale).toLower().contains(needle);
    // The loop ends at the first hit and is skipped if the id or title already matched. "HEX"
    // becomes "hex", which is in no id but is a keyword of both color and binary.
    for (qsizetype i = 0; !hit && i < t.keywords.size(); ++i) hit = t.keywords[i].contains(needle);
    if (hit) out.push_back(&t);
  }
  return out;
}

std::vector<const Tool*> search(QStringView query) { return search(query, i18n::CurrentLocale::instance().code()); }

}  // namespace qb::catalogue
