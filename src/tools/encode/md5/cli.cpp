// `quillbench-cli md5`: the four forms of the input's MD5, labelled as the view labels them (en-US).
#include "cli/registry.h"
#include "tools/encode/hash/digest.h"
#include "tools/encode/md5/md5_labels.h"

namespace qb::cli {

Tool md5CliTool() {
  Tool tool = Tool::of(qb::catalogue::ToolId::Md5, "MD5 of the input's UTF-8 bytes in 32 and 16 digits, upper and lower case");
  tool.run = [](const Invocation& call) {
    const qb::digest::Md5Forms forms = qb::digest::md5Forms(call.input);
    const QStringList labels = qb::md5::rowLabels(qb::i18n::defaultLocale());
    return Outcome::result(fieldLines({{labels[0].toStdString(), forms.upper32},
                                       {labels[1].toStdString(), forms.lower32},
                                       {labels[2].toStdString(), forms.upper16},
                                       {labels[3].toStdString(), forms.lower16}}));
  };
  return tool;
}

}  // namespace qb::cli
