// `quillbench-cli text-diff [--mode=line|word] [--format=rows|json] ORIGINAL MODIFIED`: the rows of
// the diff panel, for people (sign and text, one row per record) or for programs (a JSON array of
// [kind, text] pairs). The identical and empty notices are results: their en-US text, status 0. When
// the texts differ too much for the search's memory budget, that notice is the error (status 1).
#include "cli/core.h"
#include "cli/registry.h"
#include "tools/text/diff/text_diff.h"

#include <cstdio>

namespace qb::cli {

namespace {

enum class Format { Rows, Json };
inline constexpr qb::Choice<Format> kFormats[] = {
    {Format::Rows, "rows", {}, "rows"},
    {Format::Json, "json", {}, "json"},
};

void appendJsonString(std::string& out, std::string_view s) {
  out += '"';
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
}

std::string rowsText(const std::vector<qb::diff::Row>& rows) {
  std::string out;
  for (const auto& row : rows) {
    out += row.kind == qb::diff::Kind::Add ? '+' : row.kind == qb::diff::Kind::Del ? '-' : ' ';
    out += row.text;
    out += '\n';
  }
  return out;
}

std::string rowsJson(const std::vector<qb::diff::Row>& rows) {
  std::string out = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i) out += ',';
    out += "[\"";
    out += qb::diff::kindId(rows[i].kind);
    out += "\",";
    appendJsonString(out, rows[i].text);
    out += ']';
  }
  out += ']';
  return out;
}

}  // namespace

Tool textDiffCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::TextDiff, "Compare two files by lines or by words");
  tool.operands = 2;
  tool.options = {
      Option::choice("mode", qb::diff::kModes, qb::diff::Mode::Line, "compare whole lines or words"),
      Option::choice("format", kFormats, Format::Rows, "rows: sign and text per row; json: [kind, text] pairs"),
  };
  tool.run = [](const Invocation& call) {
    std::string original, modified, message;
    // An unreadable file is an input error (status 3); bytes that are not UTF-8 are misuse (2).
    auto failedRead = [&] {
      return Outcome{message.rfind("cannot read", 0) == 0 ? 3 : 2, {}, message + "\n", {}};
    };
    if (!readTextFile(call.positional[0], &original, &message)) return failedRead();
    if (!readTextFile(call.positional[1], &modified, &message)) return failedRead();
    const auto format = call.choice(kFormats, "format");
    const qb::diff::Diff diff = qb::diff::diffTexts(original, modified, call.choice(qb::diff::kModes, "mode"));
    switch (diff.outcome) {
      case qb::diff::Outcome::Identical: return Outcome::result(enText("tools.text-diff.same"));
      case qb::diff::Outcome::Empty: return Outcome::result(enText("common.placeholder"));
      case qb::diff::Outcome::TooDifferent:
      case qb::diff::Outcome::Stopped: return Outcome::error(enText("tools.text-diff.tooDifferent"));
      case qb::diff::Outcome::Rows: break;
    }
    return Outcome::result(format == Format::Json ? rowsJson(diff.rows) : rowsText(diff.rows));
  };
  return tool;
}

}  // namespace qb::cli
