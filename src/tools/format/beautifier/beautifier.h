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

namespace qb::beautify {

qb::Result<std::string> beautifyCss(std::string_view text, int indentSize);
qb::Result<std::string> beautifyJs(std::string_view text, int indentSize);
qb::Result<std::string> beautifyHtml(std::string_view text, int indentSize);

}  // namespace qb::beautify
