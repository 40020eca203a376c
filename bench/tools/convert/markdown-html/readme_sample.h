#pragma once
// A README-like Markdown document of a given size for the benchmarks: headings, paragraphs with
// emphasis, code spans, links and an extended autolink, raw HTML, nested and task lists, a numbered
// list, a quote, a table, a fenced code block, an image and a rule, repeated with numbered sections.

#include <cstddef>
#include <string>

namespace qb::markdown::bench {

inline std::string readme(std::size_t bytes) {
  std::string doc;
  doc.reserve(bytes + 1024);
  for (int i = 0; doc.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    doc += "## Section " + n + "\n\nThis *package* does **useful** things with `code " + n +
           "`, see [the docs](https://example.org/docs/" + n + "?a=1&b=2 \"Docs\") or www.example.com.\n"
           "A second line of the paragraph with ~~old~~ text & an entity &copy; and <kbd>raw</kbd> HTML.\n\n"
           "- item one\n- item two with _emphasis_\n  - nested item\n- [x] done task\n- [ ] open task\n\n"
           "1. first\n2. second\n\n> A quote with **bold** text\n> over two lines.\n\n"
           "| Option | Type | Default |\n|:-------|:----:|--------:|\n| `name" + n + "` | string | `\"x\"` |\n"
           "| size | number | 42 |\n\n```js\nconst x = require('x');\nx(" + n + ");\n```\n\n"
           "![logo](https://example.org/logo.png)\n\n---\n\n";
  }
  return doc;
}

}  // namespace qb::markdown::bench
