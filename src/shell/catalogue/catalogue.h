#pragma once
// The fixed, compiled-in catalogue of the six categories and thirty tools: ids, routes, icons and
// search keywords, in display order. Titles and descriptions are not stored here but looked up in
// the locale catalogue ("tools.<id>.title", "tools.<id>.desc", "categories.<id>"). No widgets: the
// CLI links this too. The tool views are found through shell/view_registry.h by tool id.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace qb::catalogue {

enum class CategoryId { Convert, Format, Generate, Encode, Text, Docs };

// The thirty tools, in catalogue order (the enumerator's value is the tool's index in tools()).
enum class ToolId {
  Timestamp, Color, Binary, MarkdownHtml, HtmlEscape, UrlPath, VariableName,
  JsonFormat, SqlFormat, XmlFormat, CssFormat, JsFormat, HtmlFormat,
  RandomString, Uuid, RandomNumber, Cron,
  Hash, Md5, UrlCodec, Base64,
  TextStats, TextDiff,
  DocSql, DocGit, DocLinux, DocMarkdown, DocHttp, DocRegex, DocCurl,
};
inline constexpr int kToolCount = 30;
inline constexpr int kCategoryCount = 6;

struct Category {
  CategoryId kind;
  QString id;    // "convert", ...
  QString icon;  // icon name ("repeat", ...)
};

struct Tool {
  ToolId kind;
  QString id;          // "json-format": key of favourites and tool use, middle of its catalogue keys
  CategoryId category;
  QString categoryId;  // "format"
  QString path;        // "/format/json"
  QString icon;        // "braces"
  QStringList keywords;

  QString titleKey() const { return QStringLiteral("tools.") + id + QStringLiteral(".title"); }
  QString descKey() const { return QStringLiteral("tools.") + id + QStringLiteral(".desc"); }
};

const std::vector<Category>& categories();  // the six, in display order
const std::vector<Tool>& tools();           // the thirty, in catalogue order

const Category& category(CategoryId kind);
const Tool& tool(ToolId kind);
const Category* categoryById(QStringView id);  // nullptr when absent

const Tool* byPath(QStringView path);  // nullptr when no tool has that route
const Tool* byId(QStringView id);      // nullptr when the id is not in the catalogue

// The tools of one category, in catalogue order.
std::vector<const Tool*> toolsOf(CategoryId kind);

// Texts, in the given locale or in the current one.
QString toolTitle(const Tool& tool, const QString& locale);
QString toolTitle(const Tool& tool);
QString toolDescription(const Tool& tool, const QString& locale);
QString toolDescription(const Tool& tool);
QString categoryLabel(const Category& category, const QString& locale);
QString categoryLabel(const Category& category);

// The tool search: the query trimmed of the wide white-space set and lower-cased; a blank query
// gives every tool; otherwise, in catalogue order, every tool whose id, title in the locale or one of
// whose keywords contains the query (plain substring match after lower-casing).
std::vector<const Tool*> search(QStringView query, const QString& locale);
std::vector<const Tool*> search(QStringView query);  // in the current locale

// Trims the wide white-space set (ASCII blanks, NBSP, BOM, Unicode space separators, U+2028/9).
QString trimWide(QStringView text);
bool isWideSpace(char32_t c);

// Every icon name the shell draws: tool and category icons and the shell's own glyphs. The same list
// is in icon_names.txt, which the widgets library reads at build time to embed the glyphs.
const QStringList& iconNames();

}  // namespace qb::catalogue
