// URL path engine: separators, case, runs collapsing, non-ASCII letters dropped.
#include "tools/convert/url-path/slug.h"

#include <gtest/gtest.h>

namespace {

using qb::urlpath::Options;
using qb::urlpath::Separator;

struct Row {
  const char* text;
  Separator sep;
  bool lower;
  const char* slug;
};

TEST(UrlPath, Slugs) {
  const Row rows[] = {
      {"My First Blog Post!", Separator::Hyphen, true, "my-first-blog-post"},
      {"My First Blog Post!", Separator::Underscore, true, "my_first_blog_post"},
      {"My First Blog Post!", Separator::Hyphen, false, "My-First-Blog-Post"},
      {"  --Hello__World--  ", Separator::Hyphen, true, "hello-world"},
      {"  --Hello__World--  ", Separator::Underscore, true, "hello_world"},
      {"2024 Q3 Report", Separator::Hyphen, true, "2024-q3-report"},
      {"Q&A: Part 2", Separator::Hyphen, true, "q-a-part-2"},
      {"Caf\xC3\xA9 Cr\xC3\xA8me", Separator::Hyphen, true, "caf-cr-me"},
      {"!!!", Separator::Hyphen, true, ""},
      {"\xE4\xBD\xA0\xE5\xA5\xBD", Separator::Hyphen, true, ""},
      {"", Separator::Hyphen, true, ""},
      {" \xE3\x80\x80 ", Separator::Hyphen, true, ""},
      // Full case mapping: the Kelvin sign lower-cases to an ASCII k; with lowercase off it is dropped.
      {"\xE2\x84\xAA" "elvin", Separator::Hyphen, true, "kelvin"},
      {"\xE2\x84\xAA" "elvin", Separator::Hyphen, false, "elvin"},
      // Dotted capital I lower-cases to i and a combining dot, which is a separator.
      {"\xC4\xB0stanbul", Separator::Hyphen, true, "i-stanbul"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(qb::urlpath::slug(r.text, Options{r.sep, r.lower}), r.slug);
  }
}

TEST(UrlPath, PathHasALeadingSlashUnlessEmpty) {
  EXPECT_EQ(qb::urlpath::pathOf("my-first-blog-post"), "/my-first-blog-post");
  EXPECT_EQ(qb::urlpath::pathOf(""), "");
}

}  // namespace
