#pragma once
// The HTML layout's token stream: tag starts (`<name`, `</name`, `{{#name` …), tag ends (`>`, `/>`,
// `}}`), attribute names, `=`, attribute values, comments (also CDATA, conditional comments and
// processing instructions), text words, the raw content of script, style, pre and textarea, and
// unknown characters. Template pieces ({{…}}, {%…%}, {#…#}, <%…%>, <?php…?>) inside a word, name or
// value belong to it. Each token remembers the line breaks and white space before it.
//
// Tokens are pulled one at a time, so the token stream of a large page never exists whole.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qb::beautify::html {

enum class Tok : std::uint8_t { TagOpen, TagClose, Attribute, Equals, Value, Comment, Text, Unknown, Eof };

struct Token {
  std::string_view text;
  std::string_view spaceBefore;  // white space after the last line break before the token
  std::uint32_t newlines = 0;
  Tok kind = Tok::Unknown;
  bool spaced = false;           // any white space before it
  std::int32_t partner = -1;     // a tag start: its tag end; a tag end: its tag start
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view s) : s_(s), n_(s.size()) {}
  // The next token; a tag end's `partner` is its tag start's stream index (the caller sets the
  // start's own `partner`, since that token has already been handed out). After the last token
  // every call gives Eof.
  Token next();
  // The stream index of the tag start still waiting for its end, or -1.
  std::int32_t waiting() const { return open_; }

 private:
  // End of the template piece starting at p, or p when none starts there.
  std::size_t templateEnd(std::size_t p) const;
  std::size_t afterText(std::size_t from, std::string_view closer) const {
    const std::size_t e = s_.find(closer, from);
    return e == std::string_view::npos ? n_ : e + closer.size();
  }
  // Reads up to (not including) a character for which `stop` holds, skipping template pieces.
  template <class Stop>
  std::size_t until(std::size_t p, Stop stop) const {
    while (p < n_) {
      const std::size_t t = (s_[p] == '{' || s_[p] == '<') ? templateEnd(p) : p;
      if (t > p) {
        p = t;
        continue;
      }
      if (stop(p)) break;
      ++p;
    }
    return p;
  }
  // Up to and including `quote`, skipping template pieces.
  std::size_t untilAfter(std::size_t p, char quote) const {
    while (p < n_) {
      const std::size_t t = (s_[p] == '{' || s_[p] == '<') ? templateEnd(p) : p;
      if (t > p) {
        p = t;
        continue;
      }
      if (s_[p++] == quote) break;
    }
    return p;
  }
  // Start of `</name` followed by optional white space and `>` (any case), or n_.
  std::size_t rawEnd(std::size_t p, std::string_view name) const;
  std::size_t commentEnd(std::size_t p) const;     // <!-- or <![CDATA[ at p; p when none
  std::size_t processingEnd(std::size_t p) const;  // <![ or <? at p
  struct Space {
    std::string_view afterBreak;  // the white space after its last line break
    std::uint32_t newlines = 0;
    bool any = false;
  };
  Token make(Tok kind, std::size_t from, std::size_t to, const Space& space);
  bool openIsAngle() const { return open_ >= 0 && openText_[0] == '<'; }
  bool openIsBrace() const { return open_ >= 0 && openText_[0] == '{'; }

  std::string_view s_;
  std::size_t n_;
  std::size_t p_ = 0;
  std::int32_t count_ = 0;       // tokens made
  std::int32_t open_ = -1;       // stream index of the tag start waiting for its end
  std::string_view openText_;    // its text
  std::string_view closedText_;  // the text of the tag start the last tag end closed
  Tok prevKind_ = Tok::Eof;      // the kind of the last token (Eof before the first)
  bool prevClosedStart_ = false;  // the last token ended a start tag (`>` after a tag start)
};



}  // namespace qb::beautify::html
