// `quillbench-cli random-number`: one batch with the view's options, joined by ", ". The view's error
// notices go to standard error.
#include <cfloat>
#include <string>

#include "cli/registry.h"
#include "tools/generate/number/random_number.h"

namespace qb::cli {

namespace {

// An option given as empty text becomes none, and the engine then decides what none means: 0 for
// min and max, an empty batch for count, and for decimals a decimal draw rounded to a whole
// number.
std::optional<double> numberOrNone(const Invocation& call, const char* name) {
  if (call.option(name).empty()) return std::nullopt;  // an emptied field
  return call.number(name);
}

// Replaces the first {n} only; the 3 is the length of that placeholder. A text without it comes
// back unchanged.
std::string problemText(qb::random_number::Problem problem, int count) {
  std::string text = enText(qb::random_number::problemKey(problem));
  const std::size_t at = text.find("{n}");
  if (at != std::string::npos) text.replace(at, 3, std::to_string(count));
  return text;
}

}  // namespace

Tool randomNumberCliTool() {
  namespace rn = qb::random_number;
  Tool tool = Tool::of(qb::catalogue::ToolId::RandomNumber, "Draw a batch of random numbers in a range");
  tool.readsInput = false;
  tool.options = {
      Option::number("min", "1", -DBL_MAX, DBL_MAX, "lower end of the range"),
      Option::number("max", "100", -DBL_MAX, DBL_MAX, "upper end of the range"),
      Option::number("count", "10", rn::kMinCount, rn::kMaxCount, "numbers per batch (a fraction is truncated)"),
      Option::number("decimals", "0", rn::kMinDecimals, rn::kMaxDecimals, "0 draws whole numbers, else decimal places"),
      Option::toggle("unique", false, "whole numbers only: no value twice in a batch"),
  };
  tool.run = [](const Invocation& call) {
    rn::Options options;
    options.min = numberOrNone(call, "min");
    options.max = numberOrNone(call, "max");
    options.count = numberOrNone(call, "count");
    options.decimals = numberOrNone(call, "decimals");
    options.unique = call.on("unique");
    const rn::Batch batch = rn::generate(options);
    if (batch.problem != rn::Problem::None) {
      // The cast cuts the fraction as the draw does, so the message names the count that was
      // really tried. With min 1, max 3, unique and count 5.7, three whole numbers face a count of
      // 5 and the text says 5.
      const double count = options.count.value_or(0);
      return Outcome::error(problemText(batch.problem, static_cast<int>(count)));
    }
    // The batch may hold the numbers drawn before the failure; they are dropped here, so a short
    // batch never passes for a full one.
    if (batch.randomFailed) return Outcome::error("the system's random generator failed");
    return Outcome::result(rn::batchText(batch.numbers));
  };
  return tool;
}

}  // namespace qb::cli
