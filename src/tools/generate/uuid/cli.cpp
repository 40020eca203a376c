// `quillbench-cli uuid`: the batch text of one generation with the view's options. Each call is its
// own process, so the version-7 and version-1 states start fresh (as when the program starts). It
// takes no input text, so standard input is never read.
#include "cli/registry.h"
#include "tools/generate/uuid/uuid_engine.h"

namespace qb::cli {

Tool uuidCliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::Uuid, "Generate a batch of UUIDs (v4 random, v7 time-ordered, v1 timestamp)");
  tool.readsInput = false;
  tool.options = {
      Option::choice("version", qb::uuid::kVersions, qb::uuid::Version::V4, "which generator fills the batch"),
      Option::number("count", "5", qb::uuid::kMinCount, qb::uuid::kMaxCount, "batch size (a fraction is truncated)"),
      Option::toggle("uppercase", false, "upper-case letters"),
      Option::toggle("remove-hyphens", false, "drop the four hyphens"),
  };
  tool.run = [](const Invocation& call) {
    qb::uuid::Options options;
    options.version = call.choice(qb::uuid::kVersions, "version");
    if (!call.option("count").empty()) options.count = call.number("count");
    else options.count.reset();  // an emptied field: an empty batch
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
