#pragma once
// The JSON formatter's engine: one pure function from text and options to a result.
//
//   parse (json_parse.cpp)  RFC 8259, strict; builds a flat value tree (json_tree.h) with an explicit
//                           stack, nesting up to kMaxDepth levels
//   sort  (json_sort.cpp)   orders the name keys of every object by ICU collation, stable
//   measure (json_print.cpp) the printed size, exactly, without printing (a cap is checked first)
//   print (json_print.cpp)  minified or indented, numbers in their shortest round-trip form
//   stream (json_stream.h)  the same printed text without a tree, for printing to a sink when keys
//                           are not sorted: a checking pass, then a printing pass over the text
//
// Text is UTF-8. Strings are sequences of UTF-16 code units: a lone surrogate (from a \u escape, or
// from the caller's UTF-16 text, which reaches the engine as WTF-8: a surrogate code point encoded
// in three bytes) survives parsing and is printed back as a \u escape.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/choice.h"
#include "common/keys.h"

namespace qb::json {

enum class Mode { Format, Minify };
enum class Indent { Two, Four, Tab };

// The choices, declared once for the view's controls and the CLI's options.
inline constexpr qb::Choice<Mode> kModes[] = {
    {Mode::Format, "format", qb::keys::tools::json_format::format.path, {}},
    {Mode::Minify, "minify", qb::keys::tools::json_format::minify.path, {}},
};
inline constexpr qb::Choice<Indent> kIndents[] = {
    {Indent::Two, "2", qb::keys::tools::json_format::twoSpaces.path, {}},
    {Indent::Four, "4", qb::keys::tools::json_format::fourSpaces.path, {}},
    {Indent::Tab, "tab", qb::keys::tools::json_format::tab.path, {}},
};

struct Options {
  Mode mode = Mode::Format;
  Indent indent = Indent::Two;
  bool sortKeys = false;
  // ICU locale id of the key collation ("de_DE", "en_US"); empty or "root" means the root collation.
  std::string collationLocale;
  // The largest printed text to produce, in bytes; 0 means any size. The printed size is known
  // before printing, so a larger one is not printed at all (see Result::tooLarge).
  std::uint64_t maxOutputBytes = 0;
};

struct Result {
  std::string output;  // the printed text (UTF-8), empty unless valid (and not too large)
  std::string error;   // the failure's message (English), empty unless it failed
  bool valid = false;
  // Valid, but the printed text would be outputBytes long, more than Options::maxOutputBytes: it was
  // not printed, and output is empty.
  bool tooLarge = false;
  // Failed because the nesting passes kMaxDepth: the text may well be valid JSON, so this is no
  // syntax error (error names the place).
  bool tooDeep = false;
  std::uint64_t outputBytes = 0;  // the printed size, whenever valid
};

// The deepest nesting of arrays and objects the engine takes. Memory grows with the depth (a parse
// frame, a print frame and a node per level), so a chain of millions of brackets, valid or not, would
// cost gigabytes; no real document comes near this.
inline constexpr std::size_t kMaxDepth = 100'000;

// Takes printed text in order, piece by piece (Formatter::printTo).
using Sink = std::function<void(std::string_view)>;

namespace detail {
struct Workspace;
}

// The whole computation of the tool: blank input (wide white space only) gives an empty result
// without error; otherwise parse, sort when asked, print.
Result formatJson(std::string_view text, const Options& options);

// The same computation with a workspace that keeps its buffers (value tree, stacks, and the
// result's output text) from one run to the next, so that formatting again on every keystroke does
// not allocate and touch fresh memory. One formatter serves one thread at a time.
class Formatter {
 public:
  Formatter();
  ~Formatter();
  Formatter(const Formatter&) = delete;
  Formatter& operator=(const Formatter&) = delete;

  // Fills `result`, reusing the capacity of its output text.
  void format(std::string_view text, const Options& options, Result& result);

  // The same in two steps, for output too large to hold: prepare() parses (and sorts), fills
  // `result` as format() would except that nothing is printed (output empty, outputBytes 0, no cap),
  // and returns whether there is something to print: a valid, non-blank text. printTo() then hands
  // the printed text to `sink` in pieces of up to 64 KiB, in order; `text` must still be alive.
  // Nothing reaches a sink for a text that failed.
  // Without key sorting, a valid text whose objects print in input order is only checked by
  // prepare() and printed by printTo() straight from the text, with no value tree; for a text of
  // megabytes, worker threads print pieces ahead, and the sink is still called on this thread only.
  bool prepare(std::string_view text, const Options& options, Result& result);
  void printTo(const Sink& sink);

 private:
  void run(std::string_view text, const Options& options, Result& result, bool print);
  void setUnit(const Options& options);  // unit_ and unitLength_ for the options' layout
  std::unique_ptr<detail::Workspace> workspace_;
  const char* unit_ = nullptr;  // of the last text: the indent unit, null when minified
  std::size_t unitLength_ = 0;
};

// The collation locale that follows a POSIX locale setting, given the values of LC_ALL, LC_COLLATE
// and LANG (null or empty when unset), in that order of precedence. "de_DE.UTF-8@euro" gives "de_DE";
// C and POSIX (with or without a codeset) give "root": ICU's own POSIX collator orders letters
// case-first, which is not the collation users expect.
std::string collationLocaleFromPosix(const char* lcAll, const char* lcCollate, const char* lang);

}  // namespace qb::json
