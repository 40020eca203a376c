// `quillbench-cli doc-sql` ... `doc-curl [--search=TEXT]`: one line per entry the search leaves on
// the sheet, section title, name and description separated by tabs. The sheets take no input text.
// When the search leaves nothing, standard output stays empty and the view's empty-state text goes
// to standard error (a notice, status 0).
#include "cli/registry.h"
#include "tools/docs/sheets.h"

namespace qb::cli {

namespace {

Tool sheetTool(qb::catalogue::ToolId id, const char* summary) {
  Tool tool = Tool::of(id, summary);
  tool.readsInput = false;
  tool.options = {Option::text("search", "", "show only entries whose name, description or example contain it")};
  const std::string toolId = tool.id;
  tool.run = [toolId](const Invocation& call) {
    const qb::docs::Sheet* sheet = qb::docs::sheetByToolId(toolId);
    if (!sheet) return Outcome::error(toolId + " has no sheet");
    const std::string& query = call.option("search");
    std::string out;
    for (const qb::docs::ShownSection& s : qb::docs::search(*sheet, query)) {
      for (const qb::docs::Item* item : s.items) out += s.section->title + '\t' + item->name + '\t' + item->desc + '\n';
    }
    Outcome outcome = Outcome::result(out);
    if (out.empty() && !qb::docs::isEmptyQuery(query)) outcome.err = enText("docsView.noResults") + "\n";
    return outcome;
  };
  return tool;
}

}  // namespace

using qb::catalogue::ToolId;
Tool docSqlCliTool() { return sheetTool(ToolId::DocSql, "SQL cheat sheet: queries, aggregates, joins, DDL and constraints"); }
Tool docGitCliTool() { return sheetTool(ToolId::DocGit, "Git cheat sheet: config, commits, branches, remotes and undo"); }
Tool docLinuxCliTool() { return sheetTool(ToolId::DocLinux, "Linux cheat sheet: files, text, processes, permissions and network"); }
Tool docMarkdownCliTool() { return sheetTool(ToolId::DocMarkdown, "Markdown cheat sheet: headings, lists, code, tables and links"); }
Tool docHttpCliTool() { return sheetTool(ToolId::DocHttp, "HTTP status codes and common headers"); }
Tool docRegexCliTool() { return sheetTool(ToolId::DocRegex, "Regular expressions: classes, quantifiers, groups and assertions"); }
Tool docCurlCliTool() { return sheetTool(ToolId::DocCurl, "curl quick reference: methods, headers, data and auth"); }

}  // namespace qb::cli
