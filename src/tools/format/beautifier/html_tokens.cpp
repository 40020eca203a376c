// HTML tokenizer: one pass; a tag start waits for its end (tag starts do not nest), and the token
// after the `>` of script, style, pre and textarea is their whole content up to the end tag.

#include "tools/format/beautifier/html_tokens.h"

#include "tools/format/beautifier/source.h"

namespace qb::beautify::html {

namespace {

// Cuts the page into tokens, one for each call of next(). A call skips white space, then picks a
// rule by the character at hand and by state left from earlier calls: whether a tag start is open,
// and whether the last token closed one. The helpers find where a piece ends, or give the end of
// the input when its closer is missing. Each token goes through make(), which moves the read
// position and updates that state for the following call.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWith(std::string_view s, std::size_t p, std::string_view w) { return s.substr(p, w.size()) == w; }

}  // namespace

std::size_t Tokenizer::templateEnd(std::size_t p) const {
  const char c = s_[p];
  if (c == '{' && p + 1 < n_) {
    const char d = s_[p + 1];
    if (d == '{') {
      // The longer openers go first: `{{!-- a }} b --}}` would otherwise end at the inner `}}`.
      if (startsWith(s_, p, "{{!--")) return afterText(p + 5, "--}}");
      if (startsWith(s_, p, "{{{")) return afterText(p + 3, "}}}");
      return afterText(p + 2, "}}");
    }
    if (d == '%') return afterText(p + 2, "%}");
    if (d == '#') return afterText(p + 2, "#}");
    return p;
  }
  if (c == '<' && p + 2 < n_) {
    if (s_[p + 1] == '?' && (s_[p + 2] == '=' || s_[p + 2] == ' ' || startsWith(s_, p, "<?php")))
      return afterText(p + 2, "?>");
    if (s_[p + 1] == '%' && s_[p + 2] != '%') {
      // Ends at `%>` not preceded by another `%`.
      std::size_t q = p + 3;
      while (true) {
        const std::size_t e = s_.find("%>", q);
        if (e == std::string_view::npos) return n_;
        if (e > p + 2 && s_[e - 1] != '%') return e + 2;
        q = e + 1;
      }
    }
  }
  return p;
}

// `name` has to be lower case, as just the page's side is folded. The result is where `</` starts,
// so the end tag is still there for the next call. `</pretty>` does not end `pre`, since only
// white space may come before the `>`.
std::size_t Tokenizer::rawEnd(std::size_t p, std::string_view name) const {
  while (true) {
    const std::size_t lt = s_.find("</", p);
    if (lt == std::string_view::npos) return n_;
    std::size_t q = lt + 2;
    bool same = q + name.size() <= n_;
    for (std::size_t i = 0; same && i < name.size(); ++i) same = lower(s_[q + i]) == name[i];
    if (same) {
      q += name.size();
      while (q < n_ && (s_[q] == ' ' || s_[q] == '\t' || s_[q] == '\n')) ++q;
      if (q < n_ && s_[q] == '>') return lt;
    }
    p = lt + 2;
  }
}

std::size_t Tokenizer::commentEnd(std::size_t p) const {
  if (startsWith(s_, p, "<!--")) return afterText(p + 4, "-->");
  if (startsWith(s_, p, "<![CDATA[")) return afterText(p + 9, "]]>");
  return p;
}

std::size_t Tokenizer::processingEnd(std::size_t p) const {
  if (startsWith(s_, p, "<![")) return afterText(p + 3, "]>");
  if (startsWith(s_, p, "<?")) return afterText(p + 2, "?>");
  return p;
}

Token Tokenizer::make(Tok kind, std::size_t from, std::size_t to, const Space& space) {
  Token t;
  t.text = s_.substr(from, to - from);
  t.spaceBefore = space.afterBreak;
  t.newlines = space.newlines;
  t.spaced = space.any;
  t.kind = kind;
  p_ = to;
  const std::int32_t index = count_++;
  // A tag start leaves its index and text here for the next tag end; openText_ counts only while
  // open_ is not -1.
  if (kind == Tok::TagOpen) {
    open_ = index;
    openText_ = t.text;
  } else if (kind == Tok::TagClose && open_ >= 0) {
    t.partner = open_;
    closedText_ = openText_;
    open_ = -1;
  }
  prevKind_ = kind;
  // Also true after `</pre>` or `}}`; next() then finds the name `/pre` or a first character `{`
  // and reads no raw content.
  prevClosedStart_ = kind == Tok::TagClose && t.partner >= 0 && t.text[0] != '/';
  return t;
}

Token Tokenizer::next() {
  std::size_t p = p_;
  auto isSpace = [this](std::size_t i) { return s_[i] == ' ' || s_[i] == '\t' || s_[i] == '\n'; };
  Space space;
  std::size_t lineStart = p;
  const std::size_t spaceStart = p;
  // For `\n\n  x` this gives two newlines and a spaceBefore of two blanks; without a line break,
  // spaceBefore is all of the white space.
  while (p < n_) {
    const std::size_t len = spaceAt(s_, p);
    if (!len) break;
    if (s_[p] == '\n') {
      ++space.newlines;
      lineStart = p + 1;
    }
    p += len;
  }
  space.any = p > spaceStart;
  space.afterBreak = s_.substr(lineStart, p - lineStart);
  if (p >= n_) return make(Tok::Eof, n_, n_, space);
  const std::size_t start = p;
  const char c = s_[p];

  // Handlebars tags and their comments, outside any other tag.
  if (open_ < 0 && c == '{' && p + 1 < n_ && s_[p + 1] == '{') {
    if (p + 2 < n_ && s_[p + 2] == '!') {
      p = startsWith(s_, p, "{{!--") ? afterText(p + 5, "--}}") : afterText(p + 2, "}}");
      return make(Tok::Comment, start, p, space);
    } else {
      // `{{#if a b}}` becomes `{{#if`, the text `a b` and `}}`.
      p = start + 2;
      while (p < n_ && !(isSpace(p) || s_[p] == '}')) ++p;
      return make(Tok::TagOpen, start, p, space);
    }
  }
  // Inside a `<` tag: =, values, attribute names.
  if (openIsAngle()) {
    if (c == '=') {
      return make(Tok::Equals, start, ++p, space);
    }
    if (c == '"' || c == '\'') {
      // A quote inside a template piece does not end the value: `"{{t "x"}}"` is one token.
      p = untilAfter(p + 1, c);
      return make(Tok::Value, start, p, space);
    }
    // A slash stops the run only when `>` follows, so `href=/a/b/>` gives the value `/a/b` and
    // then `/>`.
    const std::size_t e = until(p, [&](std::size_t i) {
      return isSpace(i) || s_[i] == '=' || s_[i] == '>' || (s_[i] == '/' && i + 1 < n_ && s_[i + 1] == '>');
    });
    if (e > p) {
      p = e;
      return make(prevKind_ == Tok::Equals ? Tok::Value : Tok::Attribute, start, p, space);
    }
    if (c == '>' || c == '/') {
      p += c == '/' ? 2 : 1;
      return make(Tok::TagClose, start, p, space);
    }
  }
  if (openIsBrace()) {
    if (c == '}' && p + 1 < n_ && s_[p + 1] == '}') {
      p += 2;
      return make(Tok::TagClose, start, p, space);
    }
    const std::size_t e = s_.find("}}", p);
    p = e == std::string_view::npos ? n_ : e;
    if (p > start) {
      return make(Tok::Text, start, p, space);
    }
  }
  // After the `>` of a start tag: raw content of script, style, pre, textarea.
  if (prevClosedStart_) {
    const std::string_view opener = closedText_;
    if (opener[0] == '<') {
      std::string name;
      for (char ch : opener.substr(1)) name.push_back(lower(ch));
      if (name == "script" || name == "style") {
        // A comment at the very start is taken to its own end, so a `</script>` within it does not
        // cut the text short.
        const std::size_t ce = commentEnd(p);
        if (ce > p) {
          p = ce;
          return make(Tok::Text, start, p, space);
        }
        const std::size_t e = rawEnd(p, name);
        // Empty content makes no token; the end tag falls through to the `<` rule below.
        if (e > p) {
          p = e;
          return make(Tok::Text, start, p, space);
        }
      } else if (name == "pre" || name == "textarea") {
        const std::size_t e = rawEnd(p, name);
        if (e > p) {
          p = e;
          return make(Tok::Text, start, p, space);
        }
      }
    }
  }
  // A word of text.
  {
    // Template pieces are passed over whole, so `a{{b c}}d` is one word, and `<?php … ?>` becomes
    // text before the `<` rule sees it.
    const std::size_t e = until(p, [&](std::size_t i) { return isSpace(i) || s_[i] == '<'; });
    if (e > p) {
      p = e;
      return make(Tok::Text, start, p, space);
    }
  }
  if (c == '<') {
    // commentEnd() goes first because CDATA also starts with `<![`, and processingEnd() would stop
    // at the first `]>` inside it. `<!DOCTYPE` matches neither and becomes a tag start.
    std::size_t e = p + 1 < n_ && s_[p + 1] == '!' ? commentEnd(p) : p;
    if (e == p && p + 1 < n_ && (s_[p + 1] == '!' || s_[p + 1] == '?')) e = processingEnd(p);
    if (e > p) {
      p = e;
      return make(Tok::Comment, start, p, space);
    }
    if (open_ < 0) {
      p = start + 1;
      // Without this step the `/` of `</div` would end the name at once.
      if (p < n_ && s_[p] == '/') ++p;
      p = until(p, [&](std::size_t i) { return isSpace(i) || s_[i] == '>' || s_[i] == '/'; });
      return make(Tok::TagOpen, start, p, space);
    }
  }
  p += charLength(s_, p);
  return make(Tok::Unknown, start, p, space);
}

}  // namespace qb::beautify::html
