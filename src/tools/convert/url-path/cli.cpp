// `quillbench-cli url-path`: the slug of standard input (the path is the slug behind a "/").
#include "cli/registry.h"
#include "tools/convert/url-path/slug.h"

namespace qb::cli {

Tool urlPathCliTool() {
  using namespace qb::urlpath;
  Tool tool = Tool::of(qb::catalogue::ToolId::UrlPath, "Turn a phrase into a URL path segment of ASCII letters, digits and one separator");
  tool.options = {Option::choice("separator", kSeparators, Separator::Hyphen, "the character between words"),
                  Option::toggle("lowercase", true, "lower-case the text first")};
  tool.run = [](const Invocation& call) {
    Options options;
    options.separator = call.choice(kSeparators, "separator");
    options.lowercase = call.on("lowercase");
    return Outcome::result(slug(call.input, options));
  };
  return tool;
}

}  // namespace qb::cli
