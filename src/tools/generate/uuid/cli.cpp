// `quillbench-cli uuid`: the batch text of one generation with the view's options. Each call is its
// own process, so the version-7 and version-1 states start fresh (as when the program starts).
#include "cli/registry.h"
#include "tools/generate/uuid/uuid_engine.h"

namespace qb::cli {

Tool uuidCliTool() {
  Tool tool;
  tool.id = "uuid";
  tool.summary = "Generate a batch of UUIDs (v4 random, v7 time-ordered, v1 timestamp)";
  tool.options = {
      {.name = "version", .kind = Option::Kind::Choice, .choices = {"v4", "v7", "v1"}, .defaultValue = "v4",
       .help = "which generator fills the batch"},
      {.name = "count", .kind = Option::Kind::Number, .defaultValue = "5", .min = qb::uuid::kMinCount,
       .max = qb::uuid::kMaxCount, .help = "batch size, 1 to 100 (a fraction is truncated)"},
      {.name = "uppercase", .kind = Option::Kind::Switch, .defaultValue = "off", .help = "upper-case letters"},
      {.name = "remove-hyphens", .kind = Option::Kind::Switch, .defaultValue = "off",
       .help = "drop the four hyphens"},
  };
  tool.run = [](const Invocation& call) {
    qb::uuid::Options options;
    options.version = qb::uuid::parseVersion(call.option("version")).value_or(qb::uuid::Version::V4);
    options.count = call.number("count");
    options.uppercase = call.on("uppercase");
    options.removeHyphens = call.on("remove-hyphens");
    qb::uuid::Generator generator;
    const qb::uuid::Batch batch = qb::uuid::generate(generator, options);
    if (batch.randomFailed) return Outcome::error("the system's random generator failed");
    return Outcome::result(qb::uuid::batchText(batch.uuids));
  };
  return tool;
}

}  // namespace qb::cli
