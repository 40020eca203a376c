// The XML formatter's engine: printing rules, minify, errors, and inputs that must end quickly.
#include <gtest/gtest.h>

#include <string>

#include "tools/format/xml/xml_engine.h"

namespace {

using qb::xml::Mode;

// Feeds small documents to formatXml and compares whole output texts. run folds success and
// failure into one string, with "ERROR: " before a failure message, so a single comparison covers
// both; fails keeps only whether the input was refused. A table covers the printing rules in both
// modes, and separate tests cover malformed input, external entities, growth and depth limits, and
// formatting the output a second time.
std::string run(const std::string& in, Mode mode = Mode::Format) {
  qb::Result<std::string> r = qb::xml::formatXml(in, {mode});
  return r ? r.value() : "ERROR: " + r.failure().message;
}

bool fails(const std::string& in, Mode mode = Mode::Format) { return !qb::xml::formatXml(in, {mode}).ok(); }

// Has a declaration and no white space between tags, so formatting must add every line break
// itself, and minifying gives back the same text less the declaration.
const std::string kSample =
    R"(<?xml version="1.0"?><root><item id="1"><name>first</name></item><item id="2"><name>second</name></item></root>)";

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
struct Row {
  const char* name;
  std::string in;
  Mode mode;
  std::string out;
};

class Printing : public ::testing::TestWithParam<Row> {};

TEST_P(Printing, GivesTheExpectedText) { EXPECT_EQ(run(GetParam().in, GetParam().mode), GetParam().out); }

// Several rows fix when an element stays on one line. A text that is the only child is printed
// inline with its spaces, as in "<n> first </n>"; beside other children it is trimmed and gets its
// own line, as "Hello" does in mixed_content. A CDATA section gets its own line even when alone.
// An inner processing instruction opens the element over two lines yet prints nothing. White space
// alone gives "<a/>" when formatting but "<a></a>" when minifying.
INSTANTIATE_TEST_SUITE_P(
    Rows, Printing,
    ::testing::Values(
        Row{"sample_format", kSample, Mode::Format,
            "<root>\n  <item id=\"1\">\n    <name>first</name>\n  </item>\n  <item id=\"2\">\n    <name>second</name>\n"
            "  </item>\n</root>"},
        Row{"sample_minify", kSample, Mode::Minify,
            R"(<root><item id="1"><name>first</name></item><item id="2"><name>second</name></item></root>)"},
        Row{"empty_pair", "<a></a>", Mode::Format, "<a/>"},
        Row{"white_space_only_child", "<a>   </a>", Mode::Format, "<a/>"},
        Row{"sole_text_kept_whole", "<n> first </n>", Mode::Format, "<n> first </n>"},
        Row{"mixed_content", "<p>Hello <b>world</b>!</p>", Mode::Format, "<p>\n  Hello\n  <b>world</b>\n  !\n</p>"},
        Row{"attribute_escaping", "<a x=\"1 &amp; 2\" y='say \"hi\"'/>", Mode::Format,
            "<a x=\"1 &amp; 2\" y=\"say &quot;hi&quot;\"/>"},
        Row{"references_replaced", "<a>&#65;&lt;</a>", Mode::Format, "<a>A&lt;</a>"},
        Row{"cdata_own_line", "<a><![CDATA[x < y]]></a>", Mode::Format, "<a>\n  <![CDATA[x < y]]>\n</a>"},
        Row{"top_comment", "<!-- c --><r/>", Mode::Format, "<!-- c -->\n<r/>"},
        Row{"nested_comment", "<r><!--x--></r>", Mode::Format, "<r>\n  <!--x-->\n</r>"},
        Row{"inner_pi_is_significant_but_silent", "<r><?p d?></r>", Mode::Format, "<r>\n</r>"},
        Row{"top_pi_fixed_line", "<?style a?><r/>", Mode::Format, "<?xml version=\"1.0\"?>\n<r/>"},
        Row{"doctype_not_printed", "<!DOCTYPE r><r/>", Mode::Format, "<r/>"},
        Row{"text_then_element_trimmed", "<r>\n  hi  <b/></r>", Mode::Format, "<r>\n  hi\n  <b/>\n</r>"},
        Row{"gt_escaped_in_text", "<r>a&gt;b</r>", Mode::Format, "<r>a&gt;b</r>"},
        Row{"internal_entity_with_markup", "<!DOCTYPE r [<!ENTITY e \"<b>x</b> y\">]><r>&e;</r>", Mode::Format,
            "<r>\n  <b>x</b>\n  y\n</r>"},
        Row{"namespaces_kept", "<r xmlns=\"u:1\" xmlns:x=\"u:2\" x:a=\"1\"><x:c/></r>", Mode::Format,
            "<r xmlns=\"u:1\" xmlns:x=\"u:2\" x:a=\"1\">\n  <x:c/>\n</r>"},
        Row{"relative_namespace_name_is_fine", "<r xmlns=\"u\"/>", Mode::Format, "<r xmlns=\"u\"/>"},
        Row{"attribute_white_space_normalised", "<a x=\"1\t2\n3\"/>", Mode::Format, "<a x=\"1 2 3\"/>"},
        Row{"minify_keeps_text_spaces", "<a>  x  </a>", Mode::Minify, "<a>  x  </a>"},
        Row{"minify_drops_space_between_tags", "<a>\n<b/></a>", Mode::Minify, "<a><b/></a>"},
        Row{"minify_drops_wide_space", "<a>\xC2\xA0\xE3\x80\x80<b/></a>", Mode::Minify, "<a><b/></a>"},
        Row{"minify_doctype_and_pi", "<?s a?><!DOCTYPE r PUBLIC \"p\" \"s\"><r/>", Mode::Minify,
            "<?s a?><!DOCTYPE r PUBLIC \"p\" \"s\"><r/>"},
        Row{"minify_empty_element", "<a></a>", Mode::Minify, "<a/>"},
        // The white-space text goes after serialising, so the element keeps its end tag this time.
        Row{"minify_emptied_element_keeps_end_tag", "<a>\r\n</a>", Mode::Minify, "<a></a>"},
        Row{"blank_input", " \n\t ", Mode::Format, ""},
        Row{"declaration_dropped_minify", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>é</a>", Mode::Minify,
            "<a>é</a>"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Errors, EveryMalformedInputIsRefusedWithAPosition) {
  const char* bad[] = {
      "<a><b></a>",                               // mismatched end tag
      "<a/><b/>",                                 // second root
      "<x:a/>",                                   // undeclared prefix
      " <?xml version=\"1.0\"?><a/>",             // white space before the declaration
      "text<a/>",                                 // text outside the root
      "<a>&foo;</a>",                             // undefined entity
      "<!DOCTYPE r SYSTEM \"x.dtd\"><r>&foo;</r>",  // undefined, though an external DTD is named
      "<a x='1' x='2'/>",                         // repeated attribute
      "<a>\xED\xA0\x80</a>",                      // a lone surrogate from the interface
  };
  for (const char* in : bad) {
    // Both modes run on each input, so neither can skip a check that the other makes.
    for (Mode mode : {Mode::Format, Mode::Minify}) {
      const qb::Result<std::string> r = qb::xml::formatXml(in, {mode});
      // Leaves the test when an input is accepted, because the next line reads a failure that
      // would not exist.
      ASSERT_FALSE(r.ok()) << in;
      // Asks only for a position, leaving the wording free; the one complete message is compared
      // after the loop.
      EXPECT_NE(r.failure().message.find(" at line "), std::string::npos) << r.failure().message;
    }
  }
  // The input is ten characters long, so column 11 is the place just after the mismatched end tag.
  EXPECT_EQ(run("<a><b></a>"), "ERROR: Opening and ending tag mismatch: b line 1 and a at line 1, column 11");
}

TEST(Errors, ExternalEntitiesAreNeverRead) {
  // The file exists and is readable; its text must not reach the output.
  const std::string doc = "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><r>&e;</r>";
  // The reference &e; fills columns 60 to 62, so the reported column 63 lies right behind it. The
  // declaration alone is not refused; using the entity is.
  EXPECT_EQ(run(doc), "ERROR: External entity 'e' is not loaded at line 1, column 63");
  // Naming an external DTD is accepted as long as nothing from it is needed. The malformed list
  // holds the counterpart, where &foo; is used and the document is refused.
  EXPECT_TRUE(fails("<!DOCTYPE r SYSTEM \"file:///etc/hostname\"><r/>") == false);  // the DTD is just not loaded
}

// a0 is three letters and each later entity refers ten times to the one before, so a11 stands for
// 10^11 copies, or 3 * 10^11 characters, from a document of a few hundred bytes. An engine that
// expanded it in full would not finish.
TEST(Limits, ExponentialEntitiesEndInTheErrorLine) {
  std::string doc = "<!DOCTYPE l [<!ENTITY a0 \"lol\">";
  for (int i = 1; i < 12; ++i) {
    doc += "<!ENTITY a" + std::to_string(i) + " \"";
    // Refers to the previous level, so level 1 holds "&a0;" ten times.
    for (int k = 0; k < 10; ++k) doc += "&a" + std::to_string(i - 1) + ";";
    doc += "\">";
  }
  doc += "]><l>&a11;</l>";
  EXPECT_TRUE(fails(doc));
}

TEST(Limits, DeepNestingEndsInTheErrorLineOrAResult) {
  // One depth that has to work and one that has to be refused with a message; recursion without a
  // limit could exhaust the stack at the second.
  for (int depth : {200, 100000}) {
    std::string doc;
    for (int i = 0; i < depth; ++i) doc += "<a>";
    for (int i = 0; i < depth; ++i) doc += "</a>";
    const qb::Result<std::string> r = qb::xml::formatXml(doc, {Mode::Format});
    if (depth == 200) {
      ASSERT_TRUE(r.ok());
      // The outermost end tag comes last, so finding it shows that the output was not cut short.
      EXPECT_EQ(r.value().substr(r.value().size() - 4), "</a>");
    } else {
      ASSERT_FALSE(r.ok());
      // rfind with start 0 can match only at the beginning, which makes this a prefix check. The
      // limit's number is left out, so changing it does not break the test.
      EXPECT_EQ(r.failure().message.rfind("The document is nested more than", 0), 0u);
    }
  }
}

// Output must be a fixed point: formatting it again may not add indentation or trim further. The
// documents put text beside elements, comments and CDATA, where added white space could be taken
// for content on the second pass.
TEST(Stability, FormattingTheOutputAgainChangesNothing) {
  const std::string docs[] = {
      kSample,
      "<p>Hello <b>world</b>!<!--c--><![CDATA[ z ]]><i a=\"&quot;&amp;&lt;\">t</i></p>",
      "<!-- top --><r xmlns:x=\"u:1\"><x:a>  padded  </x:a><e/></r>",
  };
  for (const std::string& d : docs) {
    for (Mode mode : {Mode::Format, Mode::Minify}) {
      const std::string once = run(d, mode);
      EXPECT_EQ(run(once, mode), once) << d;
    }
  }
}

}  // namespace
