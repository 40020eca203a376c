// The CLI core on arbitrary arguments and input: it must answer every call with a status of 0, 1 or
// 2 and never crash. The fuzz input is split at NUL bytes: arguments first, the last piece is stdin.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/core.h"

using qb::cli::Option;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && pieces.size() < 16) pieces.emplace_back();
    else pieces.back().push_back(static_cast<char>(data[i]));
  }
  const std::string input = pieces.back();
  pieces.pop_back();

  qb::cli::Tool t;
  t.id = "json-format";
  t.takesLocale = true;
  t.takesNow = true;
  t.options = {Option::choice("mode", {"format", "minify"}, "format", ""), Option::toggle("on", false, ""),
               Option::number("count", "5", 1, 100, ""), Option::text("text", "", "")};
  t.run = [](const qb::cli::Invocation& in) {
    (void)in.number("count");
    return qb::cli::Outcome::result(std::string(in.input));
  };
  qb::cli::Tool d;
  d.id = "text-diff";
  d.operands = 2;
  d.run = [](const qb::cli::Invocation& in) { return qb::cli::Outcome::result(in.positional.at(1)); };

  const qb::cli::Outcome o = qb::cli::run(pieces, {t, d}, [&] { return input; }, [] { return 0LL; });
  if (o.status < 0 || o.status > 2) __builtin_trap();
  return 0;
}
