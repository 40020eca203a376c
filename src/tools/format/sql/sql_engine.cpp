// The engine's entry: tokenise, check the structure, lay out, and collapse for minify.

#include "tools/format/sql/sql_engine.h"

#include <cstdint>
#include <limits>

#include "common/text/text.h"
#include "tools/format/sql/sql_layout.h"
#include "tools/format/sql/sql_parse.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

namespace {

// The size at which the minified text is handed on.
constexpr std::size_t kPiece = 64 * 1024;

// Collapses white space over text that arrives in pieces, each ending at a code point boundary,
// appending to `out`: the same result as collapseWhiteSpace over the whole.
class Collapser {
 public:
  explicit Collapser(std::string& out) : out_(out) {}

  void add(std::string_view text) {
    std::size_t p = 0, run = 0;  // run: start of the characters not yet appended
    while (p < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[p]);
      std::size_t len = 1;
      bool white;
      if (c < 0x80) {
        white = qb::isWideSpace(c);
      } else {
        const qb::text::Decoded d = qb::text::decodeAt(text, p);
        len = d.len;
        white = qb::isWideSpace(d.cp);
      }
      if (white) {
        if (!space_) out_.append(text.substr(run, p - run));
        space_ = true;
      } else if (space_) {
        if (any_) out_.push_back(' ');
        space_ = false;
        run = p;
      }
      if (!white) any_ = true;
      p += len;
    }
    if (!space_) out_.append(text.substr(run, p - run));
  }

 private:
  std::string& out_;
  bool space_ = true;  // in a white-space run (or before the first character)
  bool any_ = false;   // a character has been appended
};

}  // namespace

std::string collapseWhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  Collapser(out).add(text);
  return out;
}

qb::Result<CheckedSql> checkSql(std::string_view text, const Options& options) {
  CheckedSql checked;
  checked.text_ = text;
  checked.options_ = options;
  if (qb::text::isBlank(text)) return checked;
  // Token offsets are 32-bit: a text of 4 GiB or more cannot be laid out.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max())
    return qb::Failure::plain("Parse error: Invalid SQL");
  qb::Result<std::vector<Token>> tokens = tokenize(text, options.dialect);
  if (!tokens) return tokens.failure();
  checked.tokens_ = std::move(tokens.value());
  qb::Result<bool> structure = parseStructure(text, checked.tokens_, options.dialect);
  if (!structure) return structure.failure();
  return checked;
}

void CheckedSql::write(const Sink& sink) const {
  if (tokens_.empty()) return;
  const LayoutOptions layoutOptions{options_.dialect, options_.keywordCase, options_.indent};
  if (options_.mode == Mode::Minify) {
    // The layout's pieces are collapsed into a buffer that goes on whenever it holds a piece's worth.
    std::string buffer;
    Collapser collapse(buffer);
    layout(text_, tokens_, layoutOptions, [&](std::string_view piece) {
      collapse.add(piece);
      if (buffer.size() >= kPiece) {
        sink(buffer);
        buffer.clear();
      }
    });
    if (!buffer.empty()) sink(buffer);
  } else {
    layout(text_, tokens_, layoutOptions, sink);
  }
}

qb::Result<std::string> formatSql(std::string_view text, const Options& options) {
  qb::Result<CheckedSql> checked = checkSql(text, options);
  if (!checked) return checked.failure();
  std::string out;
  out.reserve(text.size() + text.size() / 2 + 64);
  checked.value().write([&out](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace qb::sql
