#pragma once
// What the CSS and HTML formatters share: a Format / Minify choice over one input, blank input giving
// nothing, Format being the beautifier's layout with indent size 2, and every failure (the layout's,
// or an unexpected exception such as running out of memory) coming back as a message alone. The
// JavaScript formatter uses `guarded` for its Format operation.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "tools/format/beautifier/output.h"

namespace qb::beautify {

enum class Mode { Format, Minify };

// An engine's answer: the output pane's text, or the failure's message alone.
struct Formatted {
  std::string output;
  std::string error;  // the failure's message alone; empty on success
};

// Runs `step`; its failure or any exception it throws becomes `error` (and the output stays empty).
Formatted guarded(const std::function<qb::Result<std::string>()>& step);

// A layout kept unjoined (see beautifier.h): `output` is null for an empty result or a failure.
struct LaidOut {
  std::shared_ptr<const Output> output;
  std::string error;
};

// Like guarded, for a layout whose output is written in pieces later.
LaidOut guardedLayout(const std::function<qb::Result<Output>()>& step);

using Layout = qb::Result<std::string> (*)(std::string_view text, int indentSize);
using LayOut = qb::Result<Output> (*)(std::string_view text, int indentSize);
using Minify = std::string (*)(std::string_view text);

// Blank input (wide white space only) gives an empty output and no error; otherwise `layout` with
// indent size 2 or `minify`, guarded.
Formatted formatOrMinify(std::string_view text, Mode mode, Layout layout, Minify minify);

}  // namespace qb::beautify
