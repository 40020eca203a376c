// The Markdown and HTML converter's engines: each GitHub Flavored Markdown construct in its HTML form,
// the HTML-to-Markdown rules, and inputs built to be pathological.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tools/convert/markdown-html/markdown_engine.h"

namespace {

using qb::markdown::Direction;

// Runs the Markdown and HTML converter in both directions and compares its output byte for byte.
// Table rows go through conv, which folds a result or a failure into one string, and each row
// becomes a test of its own. The later tests build very deep, very long or odd inputs; where
// success or the failure message itself matters, they call convert directly and look at its
// result.
std::string conv(const std::string& in, Direction d) {
  qb::Result<std::string> r = qb::markdown::convert(in, d);
  // value() is read only on success. A failure becomes text, so a failing row shows the engine's
  // message in the mismatch.
  return r ? r.value() : "ERROR: " + r.failure().message;
}

// One case for either direction. The texts are std::string so that a row can be put together at
// run time, as the list start with 110 repeated digits is.
struct Row {
  // Becomes part of the test's name, so it must be unique within its table and hold only letters,
  // digits and underscores.
  const char* name;
  std::string in;
  std::string out;
};

// Holds no state; it ties the parameter type to a suite name.
class ToHtml : public ::testing::TestWithParam<Row> {};
TEST_P(ToHtml, WritesTheHtmlForm) { EXPECT_EQ(conv(GetParam().in, Direction::ToHtml), GetParam().out); }

// The expected texts include line feeds, which differ by construct: a tight task item holds its
// checkbox directly, while a loose one wraps it in a paragraph and puts a line feed before the
// closing li. Raw HTML gains no line feed at the end.
INSTANTIATE_TEST_SUITE_P(
    Constructs, ToHtml,
    ::testing::Values(
        Row{"initial_input", "# Hello\n\n- a\n- b\n", "<h1>Hello</h1>\n<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n"},
        Row{"example", "# Title\n\n**bold** and *italic*\n\n- item 1\n- item 2\n\n```js\nconsole.log(1);\n```\n",
            "<h1>Title</h1>\n<p><strong>bold</strong> and <em>italic</em></p>\n<ul>\n<li>item 1</li>\n<li>item 2</li>\n"
            "</ul>\n<pre><code class=\"language-js\">console.log(1);\n</code></pre>\n"},
        Row{"apostrophe", "It's", "<p>It&#39;s</p>\n"},
        Row{"hard_break", "a  \nb", "<p>a<br>b</p>\n"},
        Row{"soft_break_stays", "a\nb", "<p>a\nb</p>\n"},
        Row{"setext_heading", "T\n==", "<h1>T</h1>\n"},
        Row{"thematic_break", "***", "<hr>\n"},
        Row{"block_quote", "> q", "<blockquote>\n<p>q</p>\n</blockquote>\n"},
        Row{"ordered_start", "3. x\n4. y", "<ol start=\"3\">\n<li>x</li>\n<li>y</li>\n</ol>\n"},
        Row{"task_tight", "- [x] done\n- [ ] todo",
            "<ul>\n<li><input checked=\"\" disabled=\"\" type=\"checkbox\"> done</li>\n"
            "<li><input disabled=\"\" type=\"checkbox\"> todo</li>\n</ul>\n"},
        Row{"task_loose", "- [ ] a\n\n- [x] b",
            "<ul>\n<li><p><input disabled=\"\" type=\"checkbox\"> a</p>\n</li>\n"
            "<li><p><input checked=\"\" disabled=\"\" type=\"checkbox\"> b</p>\n</li>\n</ul>\n"},
        Row{"table_aligned", "| a | b | c |\n|:-|:-:|-:|\n| 1 | 2 | 3 |",
            "<table>\n<thead>\n<tr>\n<th align=\"left\">a</th>\n<th align=\"center\">b</th>\n<th align=\"right\">c</th>\n"
            "</tr>\n</thead>\n<tbody><tr>\n<td align=\"left\">1</td>\n<td align=\"center\">2</td>\n"
            "<td align=\"right\">3</td>\n</tr>\n</tbody></table>\n"},
        Row{"table_without_body", "| a |\n|---|", "<table>\n<thead>\n<tr>\n<th>a</th>\n</tr>\n</thead>\n</table>\n"},
        Row{"narrow_delimiter_in_code_untouched", "```\na|b\n-|-\n```", "<pre><code>a|b\n-|-\n</code></pre>\n"},
        Row{"strikethrough_one_or_two", "~a~ ~~b~~", "<p><del>a</del> <del>b</del></p>\n"},
        Row{"autolinks", "www.x.com https://a.b/c me@x.org",
            "<p><a href=\"http://www.x.com\">www.x.com</a> <a href=\"https://a.b/c\">https://a.b/c</a> "
            "<a href=\"mailto:me@x.org\">me@x.org</a></p>\n"},
        Row{"link_encoded_and_titled", "[t](http://x/ä?a=1&b=%20 \"T 'q'\")",
            "<p><a href=\"http://x/%C3%A4?a=1&amp;b=%20\" title=\"T &#39;q&#39;\">t</a></p>\n"},
        Row{"image_alt_is_plain_text", "![i *x*](p.png \"t\")", "<p><img src=\"p.png\" alt=\"i x\" title=\"t\"></p>\n"},
        Row{"references_kept_ampersand_escaped", "&copy; &#65; &#x42; &nosuch; &amp A & B",
            "<p>&copy; &#65; &#x42; &nosuch; &amp;amp A &amp; B</p>\n"},
        Row{"code_span_escaped_fully", "`a &amp; <b>`", "<p><code>a &amp;amp; &lt;b&gt;</code></p>\n"},
        Row{"empty_code_block", "```\n```", "<pre><code></code></pre>\n"},
        Row{"code_ends_in_one_line_feed", "```\nx\n\n\n```", "<pre><code>x\n</code></pre>\n"},
        Row{"info_string_first_word", "``` c++ extra\nx\n```", "<pre><code class=\"language-c++\">x\n</code></pre>\n"},
        Row{"raw_html_unchanged", "<div>\n\t<b>x</b>\n</div>", "<div>\n\t<b>x</b>\n</div>"},
        Row{"inline_html", "a <span>b</span>", "<p>a <span>b</span></p>\n"},
        Row{"nested_tight_list", "- a\n  - b", "<ul>\n<li>a<ul>\n<li>b</li>\n</ul>\n</li>\n</ul>\n"},
        Row{"blank_input", " \n\t", ""}),
    [](const auto& row) { return std::string(row.param.name); });

// A second fixture is needed because rows are bound to a suite by its name. With one shared class,
// both tables would run through both directions.
class ToMarkdown : public ::testing::TestWithParam<Row> {};
TEST_P(ToMarkdown, FollowsTheRules) { EXPECT_EQ(conv(GetParam().in, Direction::ToMarkdown), GetParam().out); }

// Unlike the HTML direction, the output has no line feed at the end. Markers are padded, as in a
// star and three spaces, and nested items are indented by four. Delimiters grow with their
// content: a code block containing three backticks gets a fence of four, and an inline a`b gets
// two on each side.
INSTANTIATE_TEST_SUITE_P(
    Rules, ToMarkdown,
    ::testing::Values(
        Row{"example",
            "<h1>Title</h1>\n<p><strong>bold</strong> and <em>italic</em></p>\n<ul><li>item 1</li><li>item 2</li></ul>\n",
            "# Title\n\n**bold** and _italic_\n\n*   item 1\n*   item 2"},
        Row{"escapes", "<p>a * b _ c [d] `e` \\ f</p><p>1. x</p><p>- y</p><p>## z</p><p>&gt; q</p>",
            "a \\* b \\_ c \\[d\\] \\`e\\` \\\\ f\n\n1\\. x\n\n\\- y\n\n\\## z\n\n\\> q"},
        Row{"white_space_collapsed", "<p>  a \n\t b  </p>  <p>c</p>", "a b\n\nc"},
        Row{"ordered_start_and_nesting", "<ol start=\"3\"><li>a</li><li>b<ul><li>c</li></ul></li></ol>",
            "3.  a\n4.  b\n    *   c"},
        // A start beyond what an integer holds is written as the number it reads as.
        Row{"ordered_start_huge", "<ol start=\"1" + std::string(110, '1') + "\"><li>a</li></ol>",
            "1.1111111111111111e+110.  a"},
        Row{"ordered_start_infinite", "<ol start=\"1e400\"><li>a</li></ol>", "Infinity.  a"},
        // A fractional start counts on in the fraction, written in its shortest form.
        Row{"ordered_start_fraction", "<ol start=\"0.1\"><li>a</li><li>b</li><li>c</li></ol>",
            "0.1.  a\n1.1.  b\n2.1.  c"},
        Row{"flanking_space_moves_out", "a<b> x </b>y", "a **x** y"},
        Row{"blank_inline_gives_nothing", "a<i> </i>b<strong></strong>", "a b"},
        Row{"line_break", "a<br>b", "a  \nb"},
        Row{"link_with_title_and_space", "<a href=\"u v(1)\" title='say \"hi\"'>t</a>", "[t](<u v\\(1\\)> \"say \\\"hi\\\"\")"},
        Row{"link_without_href_is_text", "<a>t</a>", "t"},
        Row{"image", "<img src=\"s.png\" alt=\"a*b\" title=\"T\">", "![a\\*b](s.png \"T\")"},
        Row{"image_without_src", "<img alt=\"x\">", ""},
        Row{"fenced_code_longer_than_inner_fence", "<pre><code class=\"x language-js\">```\ncode\n</code></pre>",
            "````js\n```\ncode\n````"},
        Row{"pre_without_code", "<pre>a  *b*</pre>", "a  \\*b\\*"},
        Row{"inline_code_delimiters", "<code>a`b</code> <code>`x</code> <code>  </code>", "``a`b`` `` `x ``"},
        Row{"blockquote", "<blockquote><p>a</p><p>b</p></blockquote>", "> a\n> \n> b"},
        Row{"heading_and_rule", "<h3>T</h3><hr><p>x</p>", "### T\n\n* * *\n\nx"},
        Row{"table_cells_as_paragraphs", "<table><tr><td>a</td><td>b</td></tr></table>", "a\n\nb"},
        Row{"template_content_ignored", "<template>t</template>u", "u"},
        Row{"document_tags_dropped", "<html><head><title>T</title></head><body><p>x</p></body></html>", "T\n\nx"},
        Row{"comments_vanish", "a<!-- c -->b", "ab"},
        Row{"script_text_stays", "<script>var a=1;</script>", "var a=1;"}),
    [](const auto& row) { return std::string(row.param.name); });

// The Markdown inputs only have to convert successfully; their output is not compared. The HTML
// inputs check that nesting past a limit ends in a failure with a message, not in a crash.
TEST(Pathological, DeepNestingEndsWithAResult) {
  // Each of these nests thousands deep; the engines walk with explicit stacks.
  const std::string md[] = {std::string(50000, '>') + " x", std::string(20000, '*') + "x" + std::string(20000, '*'),
                            [] {
                              std::string s;
                              // Item i is indented by 2 * i spaces, which makes it a child of the
                              // item before it. 3,000 levels add up to about 9 MB of text, nearly
                              // all of it indentation.
                              for (int i = 0; i < 3000; ++i) s += std::string(static_cast<std::size_t>(2 * i), ' ') + "- x\n";
                              return s;
                            }()};
  for (const std::string& in : md) EXPECT_TRUE(qb::markdown::convert(in, Direction::ToHtml).ok());
  // Markdown prefixes every line per level of lists and quotes, so such nesting is bounded.
  std::string html;
  // Each round opens one quote and one list, so this asks for 40,000 levels where 32 are allowed.
  // The tags are left open and the parser closes them at the end of the input.
  for (int i = 0; i < 20000; ++i) html += "<blockquote><b><ul><li>";
  html += "x";
  const auto r = qb::markdown::convert(html, Direction::ToMarkdown);
  // Must stop the test here if the conversion succeeds, since the next line reads the failure.
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.failure().message, "lists and quotes nest more than 32 levels deep");
  std::string divs;
  // Spans are neither lists nor quotes, so they run into the separate limit on elements.
  for (int i = 0; i < 5000; ++i) divs += "<span>";
  EXPECT_EQ(qb::markdown::convert(divs + "x", Direction::ToMarkdown).failure().message,
            "elements nest more than 256 levels deep");
  std::string fine;
  // Ten quotes and ten lists make 20 levels, below the limit of 32, so ordinary nesting must still
  // convert.
  for (int i = 0; i < 10; ++i) fine += "<blockquote><ul><li>";
  EXPECT_TRUE(qb::markdown::convert(fine + "x", Direction::ToMarkdown).ok());
}

TEST(Pathological, LongListsNumberEveryItem) {
  // Each item's number is its place among the list's elements; counting it afresh for every item
  // made a list of a few hundred thousand items take minutes.
  std::string html = "<ol start=\"5\">";
  // A line feed and a comment stand between the items. Counting all child nodes instead of
  // elements would make the numbers jump, so the second item would not be 6.
  for (int i = 0; i < 200000; ++i) html += "<li>x</li>\n<!-- c -->";
  html += "</ol>";
  const std::string md = conv(html, Direction::ToMarkdown);
  // The last number is the start plus the items before it: 5 + 199,999 = 200,004.
  const std::string head = "5.  x\n6.  x\n7.  x\n", tail = "\n200004.  x";
  // Only the two ends are compared. A number skipped or repeated on the way would still shift the
  // last one.
  EXPECT_EQ(md.substr(0, head.size()), head);
  EXPECT_EQ(md.substr(md.size() - tail.size()), tail);
}

}  // namespace

namespace {

// Inputs the fuzzer found, kept as regressions. An autolink that runs into the end of the input made
// the parser read past it (caught under the address sanitizer); the text must stop at the input's end.
TEST(Regressions, FuzzerFindings) {
  // Binary mode keeps the bytes as they are stored, with no line-end translation, because the case
  // depends on exactly where the input ends.
  std::ifstream in(std::string(QB_TEST_DATA_DIR) + "/regressions/autolink-at-end.md", std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string md = buffer.str();
  // A file that cannot be opened gives an empty string, not an error, so the test stops here
  // instead of passing or failing on the wrong input.
  ASSERT_FALSE(md.empty());
  const std::string html = conv(md, Direction::ToHtml);
  // A std::string is followed by a zero byte, so a link that ran one byte too far would carry that
  // zero into the output.
  EXPECT_EQ(html.find('\0'), std::string::npos);
  // The link text must end at its last character and be followed by the closing tags of the link,
  // the item and the list.
  const std::string tail = "d3/d3-of</a></li>\n</ul>\n";
  EXPECT_EQ(html.substr(html.size() - tail.size()), tail);
  // The same at the very end of a string with no spare capacity.
  const std::string exact = "x https://a.com/d3-of";
  // The address appears twice in the output, as the target and as the link text, and both must
  // stop at the final f.
  EXPECT_EQ(conv(std::string(exact.data(), exact.size()), Direction::ToHtml),
            "<p>x <a href=\"https://a.com/d3-of\">https://a.com/d3-of</a></p>\n");
  // A white-space text removed by collapsing, next to a byte gumbo reads as U+FFFD: the removal mark
  // was once stored in a way the undefined-behaviour sanitizer rejected.
  EXPECT_EQ(conv("\n\x85", Direction::ToMarkdown), "\xEF\xBF\xBD");
}

}  // namespace
