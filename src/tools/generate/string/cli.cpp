// `quillbench-cli random-string`: one batch with the view's options, joined by line feeds. An empty
// pool is the view's error notice ("Error").
#include "cli/registry.h"
#include "common/text/text.h"
#include "tools/generate/string/random_string.h"

namespace qb::cli {

namespace {

// An emptied option reaches the generator as none instead of falling back to the default listed
// below.
std::optional<double> numberOrNone(const Invocation& call, const char* name) {
  if (call.option(name).empty()) return std::nullopt;  // an emptied field
  return call.number(name);
}

}  // namespace

Tool randomStringCliTool() {
  namespace rs = qb::random_string;
  Tool tool = Tool::of(qb::catalogue::ToolId::RandomString, "Generate a batch of random strings from a character pool");
  tool.readsInput = false;
  // With no options given, this asks for 5 strings of 16 characters. By the descriptions, the pool
  // is then 26 + 26 + 10 characters less the 6 ambiguous ones, which leaves 56.
  tool.options = {
      Option::number("length", "16", rs::kMinLength, rs::kMaxLength, "characters per string (a fraction is truncated)"),
      Option::number("count", "5", rs::kMinCount, rs::kMaxCount, "strings per batch (a fraction is truncated)"),
      Option::toggle("lowercase", true, "add a-z"),
      Option::toggle("uppercase", true, "add A-Z"),
      Option::toggle("digits", true, "add 0-9"),
      Option::toggle("symbols", false, "add !@#$%^&*()-_=+[]{};:,.?/"),
      Option::toggle("exclude-ambiguous", true, "drop l 1 I 0 O o from the pool"),
      Option::text("extra-characters", "", "characters appended to the pool as typed"),
  };
  tool.run = [](const Invocation& call) {
    rs::Options options;
    options.length = numberOrNone(call, "length");
    options.count = numberOrNone(call, "count");
    options.lowercase = call.on("lowercase");
    options.uppercase = call.on("uppercase");
    options.digits = call.on("digits");
    options.symbols = call.on("symbols");
    options.excludeAmbiguous = call.on("exclude-ambiguous");
    options.extra = call.option("extra-characters");
    // Command line arguments are plain bytes and need not be valid UTF-8, so the text is checked
    // before the generator builds a pool from it. This is reported as misuse, since the command
    // itself is wrong, while the outcomes below are errors of the run.
    if (!qb::text::isUtf8(options.extra)) return Outcome::misuse("--extra-characters is not UTF-8 text");
    const rs::Batch batch = rs::generate(options);
    // Reached, for example, when all four character sets are off and no extra characters are
    // given.
    if (batch.emptyPool) return Outcome::error(enText("common.error"));
    // Nothing of the batch is printed after a failure, so the output is either a complete batch or
    // an error.
    if (batch.randomFailed) return Outcome::error("the system's random generator failed");
    return Outcome::result(rs::batchText(batch.strings));
  };
  return tool;
}

}  // namespace qb::cli
