#pragma once
// Checks shared by the layout tests: the non-space characters of input and output agree in order
// (a layout only changes white space), and the golden files of this folder.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/text/text.h"
#include "common/wide_space.h"

namespace qb::beautify::test {

// Decodes on its own (not with the layouts' byte test), so that a fault there shows.
inline std::string withoutSpace(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const qb::text::Decoded d = qb::text::decodeAt(s, i);
    if (!(d.valid && qb::isWideSpace(d.cp))) out.append(s.substr(i, d.len));
    i += d.len;
  }
  return out;
}

inline bool sameSignificant(std::string_view in, std::string_view out) { return withoutSpace(in) == withoutSpace(out); }

struct Golden {
  std::string name, input, expected;
};

inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Every NAME.in.EXT with its NAME.out.EXT in the golden folder.
inline std::vector<Golden> goldenPairs(const std::string& ext) {
  std::vector<Golden> out;
  for (const auto& e : std::filesystem::directory_iterator(QB_GOLDEN_DIR)) {
    const std::string file = e.path().filename().string();
    const std::string suffix = ".in" + ext;
    if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    const std::string name = file.substr(0, file.size() - suffix.size());
    out.push_back({name, slurp(e.path()), slurp(e.path().parent_path() / (name + ".out" + ext))});
  }
  return out;
}

}  // namespace qb::beautify::test
