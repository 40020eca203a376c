// The sheet table: shape of each sheet (sections, entries, examples), the writing rules of the
// content, and the search.
#include "tools/docs/sheets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace qb::docs;

// Expected shape of one sheet: entry counts per section in sheet order, and the number of entries
// with an example over the whole sheet. Adding, moving or removing an entry means changing its row
// below.
struct ShapeCase {
  const char* toolId;
  const char* path;
  std::vector<std::size_t> sectionSizes;
  std::size_t examples;
};

class SheetShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SheetShape, HasItsSectionsEntriesAndExamples) {
  const ShapeCase& c = GetParam();
  const Sheet* sheet = sheetByPath(c.path);
  ASSERT_NE(sheet, nullptr);
  // Pointers are compared, so both lookups must lead to the same Sheet object, not to equal
  // copies.
  EXPECT_EQ(sheet, sheetByToolId(c.toolId));
  std::vector<std::size_t> sizes;
  std::size_t examples = 0;
  for (const Section& s : sheet->sections) {
    sizes.push_back(s.items.size());
    // The bool adds 0 or 1, so this counts entries whose example is not empty.
    for (const Item& item : s.items) examples += !item.example.empty();
  }
  EXPECT_EQ(sizes, c.sectionSizes);
  EXPECT_EQ(examples, c.examples);
}

// The example total ties in with the section sizes: doc-sql has 5+5+6+4+5+7 = 32 entries, each
// with an example, while doc-curl has 32 entries and 27 examples. In the test name, path + 6 skips
// "/docs/", so "/docs/sql" becomes "sql"; the tool id would not do, as GoogleTest names may not
// contain a hyphen.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetShape,
    ::testing::Values(ShapeCase{"doc-sql", "/docs/sql", {5, 5, 6, 4, 5, 7}, 32},
                      ShapeCase{"doc-git", "/docs/git", {4, 4, 6, 5, 5, 4}, 28},
                      ShapeCase{"doc-linux", "/docs/linux", {6, 4, 5, 6, 4, 6, 2}, 33},
                      ShapeCase{"doc-markdown", "/docs/markdown", {4, 4, 4, 4, 2, 2, 3}, 23},
                      ShapeCase{"doc-http", "/docs/http", {3, 5, 5, 12, 5, 5, 5}, 0},
                      ShapeCase{"doc-regex", "/docs/regex", {8, 5, 7, 5, 6, 7}, 7},
                      ShapeCase{"doc-curl", "/docs/curl", {6, 6, 7, 4, 6, 3}, 27}),
    [](const auto& tp) { return std::string(tp.param.path + 6); });

TEST(SheetContent, DescriptionsAreOneChineseSentenceWithAsciiPunctuation) {
  // Kept as strings because each mark takes several bytes in UTF-8. The full stop "。" is left out,
  // being the one full-width mark a description must have.
  const std::vector<std::string> fullWidth = {"，", "：", "（", "）", "、", "；", "？", "！"};
  for (const Sheet* sheet : sheets()) {
    for (const Section& s : sheet->sections) {
      for (const Item& item : s.items) {
        SCOPED_TRACE(sheet->toolId + " " + item.name);
        EXPECT_TRUE(item.desc.ends_with("。"));
        // "。" is three bytes in UTF-8, so a first match at size - 3 means that it stands at the
        // end and nowhere earlier.
        EXPECT_EQ(item.desc.find("。"), item.desc.size() - 3);
        for (const std::string& mark : fullWidth) EXPECT_EQ(item.desc.find(mark), std::string::npos) << mark;
        EXPECT_EQ(item.desc.find('\n'), std::string::npos);
        // The command line prints an entry as tab-separated fields on one line; a tab in the name,
        // or a line break in the description, would break that layout.
        EXPECT_EQ(item.name.find('\t'), std::string::npos);
      }
    }
  }
}

TEST(SheetContent, ExamplesSitWhereTheSheetsSay) {
  const Sheet& regex = *sheetByToolId("doc-regex");
  // The condition is true for every section but the last, so examples must be missing there and
  // present in the last one, which accounts for the 7 in the shape table.
  for (std::size_t i = 0; i < regex.sections.size(); ++i)
    for (const Item& item : regex.sections[i].items)
      EXPECT_EQ(item.example.empty(), i + 1 != regex.sections.size()) << item.name;
  EXPECT_TRUE(regex.sections.back().items.back().example.find(".replace(") != std::string::npos);

  // These five are the gap between the 32 entries of doc-curl and its 27 examples.
  const std::vector<std::string> noExample = {"-i", "-v", "-L", "--compressed", "-4 / -6"};
  for (const Section& s : sheetByToolId("doc-curl")->sections) {
    for (const Item& item : s.items) {
      const bool listed = std::find(noExample.begin(), noExample.end(), item.name) != noExample.end();
      // Works both ways: a listed entry must have no example, and an unlisted one must have one.
      EXPECT_EQ(item.example.empty(), listed) << item.name;
      if (!item.example.empty()) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(item.example.rfind("curl ", 0), 0u) << item.name;
      }
    }
  }
}

TEST(SheetContent, ExamplesNameOnlyPlaceholderHosts) {
  for (const Sheet* sheet : sheets()) {
    for (const Section& s : sheet->sections) {
      for (const Item& item : s.items) {
        const std::string& e = item.example;
        // Visits each "://" in the example, going on after the one just checked, so a second URL
        // in the same command is tested as well.
        for (std::size_t at = e.find("://"); at != std::string::npos; at = e.find("://", at + 3)) {
          std::size_t end = e.find_first_of("/: \"'\n>)", at + 3);
          const std::string host = e.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3);
          // The dot in ".example.com" matters: without it a host such as "notexample.com" would
          // pass.
          EXPECT_TRUE(host == "localhost" || host == "example.com" || host.ends_with(".example.com"))
              << sheet->toolId << " " << item.name << ": " << host;
        }
        EXPECT_EQ(e.find("rm -rf"), std::string::npos) << item.name;
        EXPECT_EQ(e.find("--hard"), std::string::npos) << item.name;
      }
    }
  }
}

// Flattens a search result to one line per section, "title: [name] [name]", so a single comparison
// covers sections, entries and their order. An empty result gives an empty string.
std::string shownText(const std::vector<ShownSection>& shown) {
  std::string out;
  for (const ShownSection& s : shown) {
    out += s.section->title + ":";
    for (const Item* item : s.items) out += " [" + item->name + "]";
    out += "\n";
  }
  return out;
}

struct SearchCase {
  const char* name;
  const char* toolId;
  std::string query;
  std::string shown;  // shownText(); "*" means everything
};

class Search : public ::testing::TestWithParam<SearchCase> {};

TEST_P(Search, KeepsMatchingEntriesInOrder) {
  const SearchCase& c = GetParam();
  const Sheet& sheet = *sheetByToolId(c.toolId);
  const std::string got = shownText(search(sheet, c.query));
  // "*" is compared with the result of an empty query, which spares the table a copy of the whole
  // sheet.
  EXPECT_EQ(got, c.shown == "*" ? shownText(search(sheet, "")) : c.shown);
}

// Some rows match outside the name: "404" also keeps 410 Gone, whose description mentions 404, and
// "git push" also keeps git tag. The blank query contains U+3000, so trimming has to cover more
// than ASCII spaces.
INSTANTIATE_TEST_SUITE_P(
    Queries, Search,
    ::testing::Values(
        SearchCase{"joinKeepsTheJoinSection", "doc-sql", "join",
                   "连接查询: [INNER JOIN] [LEFT JOIN] [RIGHT JOIN] [FULL OUTER JOIN] [CROSS JOIN] [自连接]\n"},
        SearchCase{"status404", "doc-http", "404", "4xx 客户端错误: [404 Not Found] [410 Gone]\n"},
        SearchCase{"onlySpacesShowsAll", "doc-git", " \t\u3000 ", "*"},
        SearchCase{"nothingFound", "doc-git", "xyz", ""},
        SearchCase{"caseDoesNotMatter", "doc-git", "GIT PUSH", "远程仓库: [git push] [git tag]\n"},
        SearchCase{"trimmedQuery", "doc-git", "  git push  ", "远程仓库: [git push] [git tag]\n"},
        SearchCase{"chineseMatchesExactly", "doc-http", "重定向", "3xx 重定向: [302 Found] [307 Temporary Redirect] [308 Permanent Redirect]\n常用响应头: [Location]\n"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST(Search, EveryQueryKeepsOnlyEntriesThatContainIt) {
  EXPECT_EQ(lowerCase("ÀB\u0130Σ"), "àbi\u0307ς");
  const Sheet& linux = *sheetByToolId("doc-linux");
  for (const ShownSection& s : search(linux, "TAR"))
    for (const Item* item : s.items)
      EXPECT_TRUE((lowerCase(item->name) + lowerCase(item->desc) + lowerCase(item->example)).find("tar") != std::string::npos);
  EXPECT_TRUE(isEmptyQuery(" \n "));
  EXPECT_FALSE(isEmptyQuery(" a "));
}

}  // namespace
