#pragma once
// The code beautifier: three layouts (CSS, JavaScript, HTML) over one output model (output.h).
// Each re-indents its input by fixed rules and never rejects it: any text gives an output, however
// broken the code. The only failure is an output that would exceed kMaxOutputBytes.
//
// Shared behaviour: the output line ending is the input's first line break (else a line feed); the
// spaces and tabs that open the input go in front of every non-empty output line; the output has no
// final line break and no trailing spaces or empty lines. Indent levels are made of spaces.

#include <string>
#include <string_view>

#include "common/failure.h"
#include "tools/format/beautifier/output.h"

namespace qb::beautify {

qb::Result<std::string> beautifyCss(std::string_view text, int indentSize);
qb::Result<std::string> beautifyJs(std::string_view text, int indentSize);
qb::Result<std::string> beautifyHtml(std::string_view text, int indentSize);

// The same layouts without the final join: the settled output, written in pieces by Output::write
// (the CLI streams it), so that the whole text never has to exist at once.
qb::Result<Output> layOutCss(std::string_view text, int indentSize);
qb::Result<Output> layOutJs(std::string_view text, int indentSize);
qb::Result<Output> layOutHtml(std::string_view text, int indentSize);

// The joined text of a laid-out result.
inline qb::Result<std::string> joined(qb::Result<Output> laidOut) {
  if (!laidOut.ok()) return laidOut.failure();
  return laidOut.value().joined();
}

}  // namespace qb::beautify
