// HTML tokenizer: one pass; a tag start waits for its end (tag starts do not nest), and the token
// after the `>` of script, style, pre and textarea is their whole content up to the end tag.

#include "tools/format/beautifier/html_tokens.h"

#include "tools/format/beautifier/source.h"

namespace qb::beautify::html {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool startsWith(std::string_view s, std::size_t p, std::string_view w) { return s.substr(p, w.size()) == w; }

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view s) : s_(s), n_(s.size()) {}
  std::vector<Token> run();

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
  void push(Tok kind, std::size_t from, std::size_t to);
  bool openIsAngle() const { return open_ >= 0 && out_[static_cast<std::size_t>(open_)].text[0] == '<'; }
  bool openIsBrace() const { return open_ >= 0 && out_[static_cast<std::size_t>(open_)].text[0] == '{'; }

  std::string_view s_;
  std::size_t n_;
  std::vector<Token> out_;
  std::int32_t open_ = -1;
  std::uint32_t newlines_ = 0;
  std::string_view space_;
  bool spaced_ = false;
};

std::size_t Tokenizer::templateEnd(std::size_t p) const {
  const char c = s_[p];
  if (c == '{' && p + 1 < n_) {
    const char d = s_[p + 1];
    if (d == '{') {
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

void Tokenizer::push(Tok kind, std::size_t from, std::size_t to) {
  Token t;
  t.text = s_.substr(from, to - from);
  t.spaceBefore = space_;
  t.newlines = newlines_;
  t.spaced = spaced_;
  t.kind = kind;
  newlines_ = 0;
  space_ = {};
  spaced_ = false;
  const std::int32_t index = static_cast<std::int32_t>(out_.size());
  if (kind == Tok::TagOpen) {
    open_ = index;
  } else if (kind == Tok::TagClose && open_ >= 0) {
    t.partner = open_;
    out_[static_cast<std::size_t>(open_)].partner = index;
    open_ = -1;
  }
  out_.push_back(t);
}

std::vector<Token> Tokenizer::run() {
  out_.reserve(n_ / 6 + 2);
  std::size_t p = 0;
  auto isSpace = [this](std::size_t i) { return s_[i] == ' ' || s_[i] == '\t' || s_[i] == '\n'; };
  while (true) {
    std::size_t lineStart = p;
    const std::size_t spaceStart = p;
    while (p < n_) {
      const std::size_t len = spaceAt(s_, p);
      if (!len) break;
      if (s_[p] == '\n') {
        ++newlines_;
        lineStart = p + 1;
      }
      p += len;
    }
    spaced_ = p > spaceStart;
    space_ = s_.substr(lineStart, p - lineStart);
    if (p >= n_) break;
    const std::size_t start = p;
    const char c = s_[p];
    const Token* prev = out_.empty() ? nullptr : &out_.back();

    // Handlebars tags and their comments, outside any other tag.
    if (open_ < 0 && c == '{' && p + 1 < n_ && s_[p + 1] == '{') {
      if (p + 2 < n_ && s_[p + 2] == '!') {
        p = startsWith(s_, p, "{{!--") ? afterText(p + 5, "--}}") : afterText(p + 2, "}}");
        push(Tok::Comment, start, p);
      } else {
        p = start + 2;
        while (p < n_ && !(isSpace(p) || s_[p] == '}')) ++p;
        push(Tok::TagOpen, start, p);
      }
      continue;
    }
    // Inside a `<` tag: =, values, attribute names.
    if (openIsAngle()) {
      if (c == '=') {
        push(Tok::Equals, start, ++p);
        continue;
      }
      if (c == '"' || c == '\'') {
        p = untilAfter(p + 1, c);
        push(Tok::Value, start, p);
        continue;
      }
      const std::size_t e = until(p, [&](std::size_t i) {
        return isSpace(i) || s_[i] == '=' || s_[i] == '>' || (s_[i] == '/' && i + 1 < n_ && s_[i + 1] == '>');
      });
      if (e > p) {
        p = e;
        push(prev && prev->kind == Tok::Equals ? Tok::Value : Tok::Attribute, start, p);
        continue;
      }
      if (c == '>' || c == '/') {
        p += c == '/' ? 2 : 1;
        push(Tok::TagClose, start, p);
        continue;
      }
    }
    if (openIsBrace()) {
      if (c == '}' && p + 1 < n_ && s_[p + 1] == '}') {
        p += 2;
        push(Tok::TagClose, start, p);
        continue;
      }
      const std::size_t e = s_.find("}}", p);
      p = e == std::string_view::npos ? n_ : e;
      if (p > start) {
        push(Tok::Text, start, p);
        continue;
      }
    }
    // After the `>` of a start tag: raw content of script, style, pre, textarea.
    if (prev && prev->kind == Tok::TagClose && prev->partner >= 0 && prev->text[0] != '/') {
      const Token& opener = out_[static_cast<std::size_t>(prev->partner)];
      if (opener.text[0] == '<') {
        std::string name;
        for (char ch : opener.text.substr(1)) name.push_back(lower(ch));
        if (name == "script" || name == "style") {
          const std::size_t ce = commentEnd(p);
          if (ce > p) {
            p = ce;
            push(Tok::Text, start, p);
            continue;
          }
          const std::size_t e = rawEnd(p, name);
          if (e > p) {
            p = e;
            push(Tok::Text, start, p);
            continue;
          }
        } else if (name == "pre" || name == "textarea") {
          const std::size_t e = rawEnd(p, name);
          if (e > p) {
            p = e;
            push(Tok::Text, start, p);
            continue;
          }
        }
      }
    }
    // A word of text.
    {
      const std::size_t e = until(p, [&](std::size_t i) { return isSpace(i) || s_[i] == '<'; });
      if (e > p) {
        p = e;
        push(Tok::Text, start, p);
        continue;
      }
    }
    if (c == '<') {
      std::size_t e = p + 1 < n_ && s_[p + 1] == '!' ? commentEnd(p) : p;
      if (e == p && p + 1 < n_ && (s_[p + 1] == '!' || s_[p + 1] == '?')) e = processingEnd(p);
      if (e > p) {
        p = e;
        push(Tok::Comment, start, p);
        continue;
      }
      if (open_ < 0) {
        p = start + 1;
        if (p < n_ && s_[p] == '/') ++p;
        p = until(p, [&](std::size_t i) { return isSpace(i) || s_[i] == '>' || s_[i] == '/'; });
        push(Tok::TagOpen, start, p);
        continue;
      }
    }
    p += charLength(s_, p);
    push(Tok::Unknown, start, p);
  }
  push(Tok::Eof, n_, n_);
  return std::move(out_);
}

}  // namespace

std::vector<Token> tokenize(std::string_view text) { return Tokenizer(text).run(); }

}  // namespace qb::beautify::html
