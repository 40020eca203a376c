// Behaviour kept: real libraries (Debian's libjs-* packages) and scripts of our own covering each
// language construct are run with node before and after minifying, through behaviour/exercise.js;
// the printed output (console lines, thrown errors) must be the same, and the minified text must
// minify again (it parses). Generated scripts of random expressions and statements add breadth.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/format/js/minify/js_minify.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = QB_BEHAVIOUR_DIR;
const fs::path kLibs = "/usr/share/javascript";

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

std::string runNode(const std::string& scenario, const std::vector<fs::path>& files) {
  std::string cmd = "node " + quoted((kDir / "exercise.js").string()) + " " + scenario;
  for (const auto& f : files) cmd += " " + quoted(f.string());
  cmd += " 2>&1";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return "popen failed";
  char buf[4096];
  std::size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

bool haveNode() { return std::system("node --version >/dev/null 2>&1") == 0; }

class Behaviour : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!haveNode()) GTEST_SKIP() << "node is not installed";
    tmp_ = fs::temp_directory_path() / ("qb-jsmin-" + std::to_string(::getpid()));
    fs::create_directories(tmp_);
  }
  void TearDown() override {
    std::error_code ec;
    if (!tmp_.empty()) fs::remove_all(tmp_, ec);
  }

  // Minifies each file into the temporary folder; the minified text must minify again.
  std::vector<fs::path> minified(const std::vector<fs::path>& files) {
    std::vector<fs::path> out;
    for (const auto& f : files) {
      std::string src = readFile(f);
      auto r = qb::jsmin::minify(src);
      EXPECT_TRUE(r.ok()) << f << ": " << (r.ok() ? "" : r.failure().message);
      if (!r.ok()) return {};
      auto again = qb::jsmin::minify(r.value());
      EXPECT_TRUE(again.ok()) << f << " minified does not parse again: " << (again.ok() ? "" : again.failure().message);
      EXPECT_LT(r.value().size(), src.size()) << f;
      fs::path m = tmp_ / (f.stem().string() + ".min.js");
      std::ofstream(m, std::ios::binary) << r.value();
      out.push_back(m);
    }
    return out;
  }

  void expectSame(const std::string& scenario, const std::vector<fs::path>& files) {
    for (const auto& f : files) ASSERT_TRUE(fs::exists(f)) << f << " is missing: run scripts/setup.sh";
    std::vector<fs::path> mins = minified(files);
    ASSERT_EQ(mins.size(), files.size());
    std::string before = runNode(scenario, files);
    std::string after = runNode(scenario, mins);
    EXPECT_GT(before.size(), 1u) << scenario << " printed nothing";
    EXPECT_EQ(after, before) << scenario << " with " << files.front();
  }

  fs::path tmp_;
};

TEST_F(Behaviour, OwnScriptsForEachConstruct) {
  int count = 0;
  for (const auto& e : fs::directory_iterator(kDir / "scripts")) {
    if (e.path().extension() != ".js") continue;
    ++count;
    expectSame("script", {e.path()});
  }
  EXPECT_GE(count, 7);
}

// Random expressions and statements from behaviour/generate.js (fixed seeds): precedence, folding
// and the statement rewrites on shapes no hand-written script covers.
TEST_F(Behaviour, GeneratedExpressionsAndStatements) {
  for (int seed = 1; seed <= 4; ++seed) {
    fs::path file = tmp_ / ("generated" + std::to_string(seed) + ".js");
    std::string cmd = "node " + quoted((kDir / "generate.js").string()) + " " + std::to_string(seed) + " > " +
                      quoted(file.string());
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    expectSame("script", {file});
  }
}

struct Library {
  const char* scenario;
  std::vector<const char*> files;
};

TEST_F(Behaviour, RealLibraries) {
  const Library libs[] = {
      {"underscore", {"underscore/underscore.js"}},
      {"lodash", {"lodash/lodash.js"}},
      {"backbone", {"underscore/underscore.js", "backbone/backbone.js"}},
      {"mustache", {"mustache/mustache.js"}},
      // jQuery needs a document to start: a stand-in of ours goes first (and is minified too).
      {"jquery", {"@dom_stub.js", "jquery/jquery.js"}},
  };
  for (const Library& lib : libs) {
    std::vector<fs::path> files;
    for (const char* f : lib.files) files.push_back(f[0] == '@' ? kDir / (f + 1) : kLibs / f);
    expectSame(lib.scenario, files);
  }
}

}  // namespace
