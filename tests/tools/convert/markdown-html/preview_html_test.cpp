// The preview's HTML: nothing that can load or run survives, the shape of the text does.
#include <gtest/gtest.h>

#include "tools/convert/markdown-html/preview_html.h"

namespace {

// Passes HTML fragments through previewHtml and compares the reduced text. The helper's limit of
// 1,048,576 bytes is far above any row, so the table sees filtering alone, while the second test
// calls previewHtml directly with 1000 to see the cut.
std::string reduce(const std::string& html) { return qb::markdown::previewHtml(html, 1 << 20).html; }

// Script, style, iframe, svg and object go together with their content. An image leaves its alt
// text, a link keeps its text without its attributes, a checked box becomes a character, and a
// missing tbody is filled in.
TEST(PreviewHtml, KeepsStructureDropsActiveContent) {
  struct Row {
    std::string in, out;
  } rows[] = {
      {"<h1>T</h1>\n<p>a <em>b</em></p>\n", "<h1>T</h1>\n<p>a <em>b</em></p>\n"},
      {"<script>alert(1)</script><p onclick=\"x()\">t</p>", "<p>t</p>"},
      {"<style>p{color:red}</style><iframe src=\"http://x\">i</iframe>ok", "ok"},
      {"<img src=\"http://tracker/x.png\" alt=\"logo &amp; name\">", "logo &amp; name"},
      {"<a href=\"javascript:alert(1)\" title=\"t\">link</a>", "<a>link</a>"},
      {"<li><input checked=\"\" disabled=\"\" type=\"checkbox\"> done</li>", "<li>\xE2\x98\x91 done</li>"},
      {"<table><tr><td align=\"right\" style=\"x\">1</td></tr></table>",
       "<table><tbody><tr><td align=\"right\">1</td></tr></tbody></table>"},
      {"<ol start=\"3\"><li>x</li></ol>", "<ol start=\"3\"><li>x</li></ol>"},
      {"<svg><a href=\"x\">s</a></svg><object data=\"f\">o</object>", ""},
      {"<link rel=\"stylesheet\" href=\"file:///etc/passwd\"><p>x</p>", "<p>x</p>"},
  };
  for (const Row& r : rows) EXPECT_EQ(reduce(r.in), r.out) << r.in;
}

TEST(PreviewHtml, LargeDocumentsArePreviewedInPartAtABlockEnd) {
  std::string html;
  // The shortest paragraph takes 19 bytes, so the document is over 19,000 bytes against a limit of
  // 1000.
  for (int i = 0; i < 1000; ++i) html += "<p>paragraph " + std::to_string(i) + "</p>\n";
  const qb::markdown::Preview p = qb::markdown::previewHtml(html, 1000);
  EXPECT_TRUE(p.truncated);
  EXPECT_LE(p.html.size(), 1000u);
  EXPECT_EQ(p.html.substr(p.html.size() - 5), "</p>\n");
  EXPECT_FALSE(qb::markdown::previewHtml("<p>x</p>\n", 1000).truncated);
}

}  // namespace
