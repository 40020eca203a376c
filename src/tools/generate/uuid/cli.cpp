// `quillbench-cli uuid`: the batch text of one generation with the view's options. Each call is its
// own process, so the version-7 and version-1 states start fresh (as when the program starts).
#include "cli/registry.h"
#include "tools/generate/uuid/uuid_engine.h"

namespace qb::cli {

Tool uuidCliTool() {
  Tool tool;
  tool.id = "uuid";
  tool.summary = "Generate a batch of UUIDs (v4 random, v7 time-ordered, v1 timestamp)";
  Option version;
  version.name = "version";
  version.kind = Option::Kind::Choice;
  version.choices = {"v4", "v7", "v1"};
  version.defaultValue = "v4";
  version.help = "which generator fills the batch";
  Option count;
  count.name = "count";
  count.kind = Option::Kind::Number;
  count.defaultValue = "5";
  count.min = qb::uuid::kMinCount;
  count.max = qb::uuid::kMaxCount;
  count.help = "batch size (a fraction is truncated)";
  Option uppercase;
  uppercase.name = "uppercase";
  uppercase.kind = Option::Kind::Switch;
  uppercase.defaultValue = "off";
  uppercase.help = "upper-case letters";
  Option removeHyphens;
  removeHyphens.name = "remove-hyphens";
  removeHyphens.kind = Option::Kind::Switch;
  removeHyphens.defaultValue = "off";
  removeHyphens.help = "drop the four hyphens";
  tool.options = {version, count, uppercase, removeHyphens};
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
