// HTML escaper engine: the escape table in its order, and unescape as the text content of a parsed
// document (references, raw text, templates, white space and line breaks).
#include "tools/convert/html-escape/html_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qb::htmlescape::escape;
using qb::htmlescape::unescape;

TEST(HtmlEscape, EscapesTheFiveCharactersOnly) {
  const std::pair<std::string, std::string> rows[] = {
      {std::string(qb::htmlescape::kSample),
       "&lt;a href=&quot;/index.html&quot; title=&quot;Home&quot;&gt;Home &amp;amp; About&lt;/a&gt;"},
      {"It's", "It&#39;s"},
      {"1 < 2", "1 &lt; 2"},
      {"&&", "&amp;&amp;"},
      {"\"'<>&", "&quot;&#39;&lt;&gt;&amp;"},
      {"caf\xC3\xA9 \t\r\n", "caf\xC3\xA9 \t\r\n"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(escape(in), out) << in;
}

TEST(HtmlUnescape, GivesTheDocumentsTextContent) {
  const std::pair<std::string, std::string> rows[] = {
      {std::string(qb::htmlescape::kSample), "Home & About"},
      {"&lt;b&gt;bold&lt;/b&gt;", "<b>bold</b>"},
      {"&#x4F60;&#22909;", "\xE4\xBD\xA0\xE5\xA5\xBD"},
      {"1 < 2", "1 < 2"},
      {"x <!-- c --> y", "x  y"},
      {"<script>1 &lt; 2</script>", "1 &lt; 2"},
      {"<style>a &amp; b</style>", "a &amp; b"},
      {"&copy 2024", "\xC2\xA9 2024"},        // legacy name without semicolon
      {"&notit;", "\xC2\xACit;"},             // longest legacy prefix
      {"&nosuch;", "&nosuch;"},
      {"a<br>b", "ab"},
      {"<p>a</p><p>b</p>", "ab"},
      {"  \n lead", "lead"},                   // white space before the body is dropped
      {"a  b ", "a  b "},
      {"a\r\nb\rc", "a\nb\nc"},
      {"<template>t</template>u", "u"},
      {"<div><template><p>x</p><template>y</template></template>z</div>", "z"},
      {"tail <b", "tail "},                    // an unfinished tag at the end vanishes
      {"<title>&amp;</title>", "&"},
      {"<textarea>&lt;</textarea>", "<"},
      {"<svg><![CDATA[x<y]]></svg>", "x<y"},
      {"&#0;&#x110000;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      // Control characters and noncharacters are parse errors but stay in the text.
      {"a\x01\x0B\x1F\x7F\xC2\x9F\xEF\xB7\x90\xEF\xBF\xBF\xF4\x8F\xBF\xBF" "b", "a\x01\x0B\x1F\x7F\xC2\x9F\xEF\xB7\x90\xEF\xBF\xBF\xF4\x8F\xBF\xBF" "b"},
      {"<p title=\"\x01\">\x02</p>", "\x02"},
      // A lone surrogate (text from the interface) stays too; private-use characters pass through
      // unchanged beside them.
      {"x\xED\xA0\x80y", "x\xED\xA0\x80y"},
      {"\xF4\x80\x80\x81\x01", "\xF4\x80\x80\x81\x01"},
      {"\xF4\x8F\xBF\xBD\x01\xF4\x8F\xBF\xBD\xF4\x80\x80\x81", "\xF4\x8F\xBF\xBD\x01\xF4\x8F\xBF\xBD\xF4\x80\x80\x81"},
      {"<table>\x01<td>\x02</table>", "\x01\x02"},
      // References too long for an int: U+FFFD each, never a stray byte (a fuzzer's find); leading
      // zeros do not count; where references are not decoded the text stays as written.
      {"&#" + std::string(100, '5') + "&#0", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"&#99999999999;x&#xFFFFFFFFFFFF;", "\xEF\xBF\xBD" "x\xEF\xBF\xBD"},
      {"&#00000000000065;&#x0000000000041", "AA"},
      {"<script>&#99999999999;</script><style>&#x1234567890</style>", "&#99999999999;&#x1234567890"},
      {"\xF4\x8F\xBF\xBD&#99999999999\xF4\x8F\xBF\xBD", "\xF4\x8F\xBF\xBD\xEF\xBF\xBD\xF4\x8F\xBF\xBD"},
      // A reference to U+10FFFD before a Plane-16 character, beside a control character, came out as
      // a lone surrogate (a fuzzer's find): it decodes to U+10FFFD, and stays as written where
      // references are not decoded.
      {std::string("\0&#1114109\xF4\x80\x8F\xBF\0\x0B&#x10fffd;\xF4\x80\xBD\xA8\0", 31),
       "\xF4\x8F\xBF\xBD\xF4\x80\x8F\xBF\x0B\xF4\x8F\xBF\xBD\xF4\x80\xBD\xA8"},
      {"&#01114109;\xF4\x80\x80\x81", "\xF4\x8F\xBF\xBD\xF4\x80\x80\x81"},
      {"<script>&#1114109;\xF4\x80\x80\x81\x01</script>", "&#1114109;\xF4\x80\x80\x81\x01"},
      {"", ""},
  };
  for (const auto& [in, out] : rows) EXPECT_EQ(unescape(in), out) << in;
}

TEST(HtmlUnescape, EscapingThenUnescapingReturnsTheText) {
  for (const char* text : {"<a href=\"x\">T & 'q'</a>", "1 < 2 && 3 > 2", "\xE4\xBD\xA0 &amp;"})
    EXPECT_EQ(unescape(escape(text)), text);
}

TEST(HtmlUnescape, DeepNestingNeitherRecursesNorCrashes) {
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += "<span>";
  deep += "x";
  EXPECT_EQ(unescape(deep), "x");
}

}  // namespace
