// The tool's computation: blank check, parse, optional key sort, print. See json_engine.h.

#include "tools/format/json/json_engine.h"

#include <cstring>
#include <new>

#include "common/text/text.h"
#include "tools/format/json/json_stream.h"
#include "tools/format/json/json_tree.h"

namespace qb::json {

std::string collationLocaleFromPosix(const char* lcAll, const char* lcCollate, const char* lang) {
  const char* value = nullptr;
  for (const char* v : {lcAll, lcCollate, lang}) {
    // An empty variable counts as unset, so an empty LC_ALL lets LC_COLLATE decide.
    if (v && *v) {
      value = v;
      break;
    }
  }
  if (!value) return "root";
  std::string name(value);
  // Cut before the comparison so that "C.UTF-8" is recognised as C. Without either mark the search
  // returns npos and the whole name stays.
  name = name.substr(0, name.find_first_of(".@"));  // drop codeset and modifier
  if (name.empty() || name == "C" || name == "POSIX") return "root";
  return name;
}

namespace detail {
struct Workspace {
  Tree tree;
  ParseScratch scratch;
  StreamScratch stream;
  // Set by prepare() when the text prints without a tree: the text, for printTo().
  std::string_view streamed;
  bool streaming = false;
};
}  // namespace detail

Formatter::Formatter() : workspace_(std::make_unique<detail::Workspace>()) {}
// Must stay in this file: destroying the unique_ptr needs the complete Workspace.
Formatter::~Formatter() = default;

void Formatter::format(std::string_view text, const Options& options, Result& result) {
  result.output.clear();
  result.error.clear();
  result.valid = false;
  result.tooLarge = false;
  result.tooDeep = false;
  result.outputBytes = 0;
  if (qb::text::isBlank(text)) return;
  try {
    run(text, options, result, true);
  } catch (const std::bad_alloc&) {
    // A huge text on a small machine: a failure like any other, and the buffers are given back.
    workspace_ = std::make_unique<detail::Workspace>();
    result.output = std::string();
    result.error = "Not enough memory to format this text";
    result.valid = false;
    result.tooLarge = false;
  }
}

bool Formatter::prepare(std::string_view text, const Options& options, Result& result) {
  result = Result();
  detail::Workspace& ws = *workspace_;
  ws.streaming = false;
  ws.streamed = {};
  if (qb::text::isBlank(text)) return false;
  try {
    // Unsorted keys: a valid text whose objects keep their order is printed straight from the text
    // (no tree, so memory stays near the text's size). Any other text takes the tree's path, which
    // names the failure or reorders the members.
    if (!options.sortKeys && detail::checkForStreaming(text, ws.stream) == detail::StreamCheck::Printable) {
      setUnit(options);
      ws.streaming = true;
      ws.streamed = text;
      result.valid = true;
      return true;
    }
    run(text, options, result, false);
  } catch (const std::bad_alloc&) {
    workspace_ = std::make_unique<detail::Workspace>();
    result = Result();
    result.error = "Not enough memory to format this text";
  }
  return result.valid;
}

void Formatter::printTo(const Sink& sink) {
  detail::Workspace& ws = *workspace_;
  if (ws.streaming) {
    ws.streaming = false;
    detail::printSideBySide(ws.streamed, ws.stream.marks, unit_, unitLength_, sink);
    ws.streamed = {};
    return;
  }
  detail::print(ws.tree, unit_, unitLength_, sink);
  ws.tree.input = {};
}

void Formatter::setUnit(const Options& options) {
  unit_ = nullptr;
  unitLength_ = 0;
  if (options.mode == Mode::Format) {
    unit_ = options.indent == Indent::Tab ? "\t" : "    ";
    unitLength_ = options.indent == Indent::Two ? 2 : options.indent == Indent::Four ? 4 : 1;
  }
}

void Formatter::run(std::string_view text, const Options& options, Result& result, bool print) {
  detail::Tree& tree = workspace_->tree;
  detail::Failure failure;
  bool ok = detail::parse(text, tree, workspace_->scratch, options.sortKeys, failure);
  if (ok && options.sortKeys) ok = detail::sortKeys(tree, options.collationLocale, failure);
  if (!ok) {
    tree.input = {};
    result.error = failure.message;
    result.tooDeep = failure.tooDeep;
    return;
  }
  setUnit(options);
  const char* unit = unit_;
  const std::size_t unitLength = unitLength_;
  result.valid = true;
  if (!print) return;  // printed later by printTo(), which needs the tree and the input as they are
  // A valid text stays valid whatever its printed size: the size is known before printing, and one
  // above the caller's cap is reported as such instead of being printed.
  result.outputBytes = detail::measure(tree, unit, unitLength);
  if (options.maxOutputBytes != 0 && result.outputBytes > options.maxOutputBytes) {
    result.tooLarge = true;
  } else {
    detail::print(tree, unit, unitLength, result.outputBytes, result.output);
  }
  tree.input = {};
}

// Uses a workspace for this one call, so no buffers carry over to the next.
Result formatJson(std::string_view text, const Options& options) {
  Formatter formatter;
  Result result;
  formatter.format(text, options, result);
  return result;
}

}  // namespace qb::json
