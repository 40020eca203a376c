// The engine's entry: tokenise, check the structure, lay out, and collapse for minify.

#include "tools/format/sql/sql_engine.h"

#include <cstdint>
#include <limits>

#include "common/text/text.h"
#include "tools/format/sql/sql_layout.h"
#include "tools/format/sql/sql_parse.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

std::string collapseWhiteSpace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool space = false;
  std::size_t p = 0;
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
      space = true;
    } else {
      if (space && !out.empty()) out.push_back(' ');
      space = false;
      out.append(text.substr(p, len));
    }
    p += len;
  }
  return out;
}

qb::Result<std::string> formatSql(std::string_view text, const Options& options) {
  if (qb::text::isBlank(text)) return std::string();
  // Token offsets are 32-bit: a text of 4 GiB or more cannot be laid out.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max())
    return qb::Failure::plain("Parse error: Invalid SQL");
  qb::Result<std::vector<Token>> tokens = tokenize(text, options.dialect);
  if (!tokens) return tokens.failure();
  qb::Result<bool> checked = parseStructure(text, tokens.value(), options.dialect);
  if (!checked) return checked.failure();
  std::string out;
  layout(text, tokens.value(), {options.dialect, options.keywordCase, options.indent}, out);
  if (options.mode == Mode::Minify) return collapseWhiteSpace(out);
  return out;
}

}  // namespace qb::sql
