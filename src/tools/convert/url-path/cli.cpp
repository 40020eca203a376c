// `quillbench-cli url-path`: the slug of standard input (the path is the slug behind a "/").
#include "cli/registry.h"
#include "tools/convert/url-path/slug.h"

namespace qb::cli {

Tool urlPathCliTool() {
  using namespace qb::urlpath;
  Tool tool;
  tool.id = "url-path";
  tool.summary = "Turn a phrase into a URL path segment of ASCII letters, digits and one separator";
  std::vector<std::string> ids;
  for (const auto& c : kSeparators) ids.emplace_back(c.id);
  tool.options = {Option::choice("separator", ids, "hyphen", "the character between words"),
                  Option::toggle("lowercase", true, "lower-case the text first")};
  tool.run = [](const Invocation& call) {
    Options options;
    options.separator = choiceFromId<Separator>(kSeparators, call.option("separator")).value_or(Separator::Hyphen);
    options.lowercase = call.on("lowercase");
    return Outcome::result(slug(call.input, options));
  };
  return tool;
}

}  // namespace qb::cli
