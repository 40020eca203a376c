// HTML formatter engine: each minify step is one pass over the text; the mode dispatch and the failure
// handling are the shared formatOrMinify (beautifier/format_or_minify.h).

#include "common/text/text.h"
#include "tools/format/html/html_engine.h"

#include <array>
#include <vector>

#include "tools/format/beautifier/beautifier.h"
#include "tools/format/beautifier/format_or_minify.h"
#include "tools/format/beautifier/source.h"

namespace qb::htmlformat {

namespace {

using qb::beautify::spaceAt;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameNoCase(std::string_view s, std::size_t p, std::string_view w) {
  if (p + w.size() > s.size()) return false;
  for (std::size_t i = 0; i < w.size(); ++i)
    if (lower(s[p + i]) != w[i]) return false;
  return true;
}

constexpr std::array<std::string_view, 4> kProtected = {"pre", "textarea", "script", "style"};

// Step 1: each protected block (start tag, the shortest stretch, `</name>`) becomes a marker.
std::string cutProtected(std::string_view s, std::vector<std::string_view>& blocks) {
  std::string out;
  out.reserve(s.size());
  std::array<std::size_t, 4> noEndFrom{};  // from here on, no end tag of that name: start fails
  for (auto& v : noEndFrom) v = std::string_view::npos;
  std::size_t copied = 0;
  for (std::size_t p = s.find('<'); p != std::string_view::npos; p = s.find('<', p + 1)) {
    for (std::size_t k = 0; k < kProtected.size(); ++k) {
      const std::string_view name = kProtected[k];
      if (!sameNoCase(s, p + 1, name)) continue;
      std::size_t q = p + 1 + name.size();
      if (q >= s.size()) break;
      if (s[q] != '>') {
        if (!spaceAt(s, q)) break;
        q = s.find('>', q);
        if (q == std::string_view::npos) break;
      }
      const std::size_t bodyFrom = q + 1;
      if (noEndFrom[k] != std::string_view::npos && bodyFrom >= noEndFrom[k]) break;
      std::size_t e = bodyFrom;
      std::size_t end = std::string_view::npos;
      while ((e = s.find("</", e)) != std::string_view::npos) {
        if (sameNoCase(s, e + 2, name) && e + 2 + name.size() < s.size() && s[e + 2 + name.size()] == '>') {
          end = e + 3 + name.size();
          break;
        }
        e += 2;
      }
      if (end == std::string_view::npos) {
        noEndFrom[k] = bodyFrom;
        break;
      }
      out.append(s.substr(copied, p - copied));
      out.push_back('\0');
      out.append(std::to_string(blocks.size()));
      out.push_back('\0');
      blocks.push_back(s.substr(p, end - p));
      copied = end;
      p = end - 1;
      break;
    }
  }
  out.append(s.substr(copied));
  return out;
}

// Step 2: comments out, up to the nearest `-->`; `<!--[if` comments stay; an unclosed one stays.
std::string dropComments(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  std::size_t copied = 0;
  for (std::size_t p = s.find("<!--"); p != std::string_view::npos; p = s.find("<!--", p + 1)) {
    if (p < copied) continue;
    if (s.substr(p + 4, 3) == "[if") continue;
    const std::size_t e = s.find("-->", p + 4);
    if (e == std::string_view::npos) break;
    out.append(s.substr(copied, p - copied));
    copied = e + 3;
    p = e + 2;
  }
  out.append(s.substr(copied));
  return out;
}

std::size_t spaceRun(std::string_view s, std::size_t p, std::size_t* count) {
  std::size_t n = 0, len;
  while (p < s.size() && (len = spaceAt(s, p)) != 0) {
    p += len;
    ++n;
  }
  if (count) *count = n;
  return p;
}

// Steps 3 and 4: white space between `>` and `<` goes; other runs of two or more become one space.
std::string squeeze(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t p = 0; p < s.size();) {
    if (!spaceAt(s, p)) {
      out.push_back(s[p++]);
      continue;
    }
    std::size_t count = 0;
    const std::size_t e = spaceRun(s, p, &count);
    if (!out.empty() && out.back() == '>' && e < s.size() && s[e] == '<') {
      // removed
    } else if (count >= 2) {
      out.push_back(' ');
    } else {
      out.append(s.substr(p, e - p));
    }
    p = e;
  }
  return out;
}

// Step 6: markers back; a marker with no block of its number becomes nothing.
std::string restore(std::string_view s, const std::vector<std::string_view>& blocks) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t p = 0; p < s.size();) {
    if (s[p] == '\0') {
      std::size_t q = p + 1;
      while (q < s.size() && s[q] >= '0' && s[q] <= '9') ++q;
      if (q > p + 1 && q < s.size() && s[q] == '\0') {
        std::size_t n = 0;
        bool fits = q - p - 1 <= 18;
        for (std::size_t i = p + 1; fits && i < q; ++i) n = n * 10 + static_cast<std::size_t>(s[i] - '0');
        if (fits && n < blocks.size()) out.append(blocks[n]);
        p = q + 1;
        continue;
      }
    }
    out.push_back(s[p++]);
  }
  return out;
}

}  // namespace

std::string minifyHtml(std::string_view text) {
  std::vector<std::string_view> blocks;
  const std::string cut = cutProtected(text, blocks);
  const std::string squeezed = squeeze(dropComments(cut));
  return restore(qb::text::trimWide(squeezed), blocks);
}

Result formatHtml(std::string_view text, Mode mode) {
  return qb::beautify::formatOrMinify(text, mode, qb::beautify::beautifyHtml, minifyHtml);
}

}  // namespace qb::htmlformat
