// The tool's computation: blank check, parse, optional key sort, print. See json_engine.h.

#include "tools/format/json/json_engine.h"

#include <cstring>
#include <new>

#include "common/wide_space.h"
#include "tools/format/json/json_tree.h"

namespace qb::json {

// Decodes one character at a time and stops at the first that is not white space, so ordinary text
// is not scanned to its end. Empty text is blank.
bool isBlank(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned char c = *p;
    std::uint32_t cp;
    int len;
    if (c < 0x80) {
      cp = c, len = 1;
    } else if (c >= 0xC2 && c < 0xE0 && end - p >= 2) {
      // For example C2 A0 gives (2 << 6) | 0x20 = U+00A0.
      cp = (std::uint32_t(c & 0x1F) << 6) | (p[1] & 0x3F), len = 2;
    } else if (c >= 0xE0 && c < 0xF0 && end - p >= 3) {
      cp = (std::uint32_t(c & 0x0F) << 12) | (std::uint32_t(p[1] & 0x3F) << 6) | (p[2] & 0x3F), len = 3;
    } else {
      return false;  // four-byte characters and stray bytes are never white space
    }
    if (!isWideSpace(cp)) return false;
    p += len;
  }
  return true;
}

std::string wtf8FromUtf16(const char16_t* text, std::size_t length) {
  std::string out;
  out.reserve(length + length / 4);
  for (std::size_t i = 0; i < length; ++i) {
    std::uint32_t cp = text[i];
    if (cp < 0x80) {
      out.push_back(char(cp));
      continue;
    }
    // The bound on i + 1 keeps a high surrogate at the very end from reading past the text. An
    // unpaired half skips this step and takes the three-byte branch below: D800 becomes ED A0 80.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (std::uint32_t(text[i + 1]) - 0xDC00);
      ++i;
    }
    if (cp < 0x800) {
      out.push_back(char(0xC0 | (cp >> 6)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(char(0xE0 | (cp >> 12)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (cp >> 18)));
      out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(char(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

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
// Defined here because the header only declares it, which keeps the tree types away from the
// header's users.
struct Workspace {
  Tree tree;
  ParseScratch scratch;
};
}  // namespace detail

Formatter::Formatter() : workspace_(std::make_unique<detail::Workspace>()) {}
// Must stay in this file: destroying the unique_ptr needs the complete Workspace.
Formatter::~Formatter() = default;

void Formatter::format(std::string_view text, const Options& options, Result& result) {
  result.output.clear();
  result.error.clear();
  result.valid = false;
  // Blank text leaves valid false and error empty, so a caller cannot take valid == false alone as
  // a failure.
  if (isBlank(text)) return;
  try {
    run(text, options, result);
  } catch (const std::bad_alloc&) {
    // A huge text on a small machine: a failure like any other, and the buffers are given back.
    workspace_ = std::make_unique<detail::Workspace>();
    result.output = std::string();
    result.error = "Not enough memory to format this text";
    result.valid = false;
  }
}

void Formatter::run(std::string_view text, const Options& options, Result& result) {
  detail::Tree& tree = workspace_->tree;
  detail::Failure failure;
  bool ok = detail::parse(text, tree, workspace_->scratch, options.sortKeys, failure);
  // Sorting relies on the object list that parse() records only when passed the same sortKeys
  // flag.
  if (ok && options.sortKeys) ok = detail::sortKeys(tree, options.collationLocale, failure);
  if (ok) {
    const char* unit = nullptr;
    std::size_t unitLength = 0;
    if (options.mode == Mode::Format) {
      // One literal serves both space widths: unitLength takes its first two characters or all
      // four. Minify leaves the unit null with length 0.
      unit = options.indent == Indent::Tab ? "\t" : "    ";
      unitLength = options.indent == Indent::Two ? 2 : options.indent == Indent::Four ? 4 : 1;
    }
    ok = detail::print(tree, unit, unitLength, result.output, failure);
  }
  // The tree's input view points into the caller's text, which may be gone after this call, while
  // the workspace lives on. It is dropped on success and failure alike.
  tree.input = {};
  if (!ok) {
    // Printing can fail partway, and output must be empty unless the result is valid.
    result.output.clear();
    result.error = failure.message;
    return;
  }
  result.valid = true;
}

// Uses a workspace for this one call, so no buffers carry over to the next.
Result formatJson(std::string_view text, const Options& options) {
  Formatter formatter;
  Result result;
  formatter.format(text, options, result);
  return result;
}

}  // namespace qb::json
