// The shared Format / Minify dispatch (see format_or_minify.h): one place turns failures into messages.

#include "tools/format/beautifier/format_or_minify.h"

#include <exception>
#include <new>

#include "common/text/text.h"

namespace qb::beautify {

// Runs formatting steps and reduces their results, failures and standard exceptions to a text or
// layout plus an error message. formatOrMinify picks the operation and passes it through guarded,
// while guardedLayout does the same for a layout left unjoined.
Formatted guarded(const std::function<qb::Result<std::string>()>& step) {
  Formatted result;
  try {
    qb::Result<std::string> done = step();
    if (done.ok())
      result.output = std::move(done.value());
    else
      result.error = done.failure().message;
  } catch (const std::bad_alloc&) {
    // This handler must precede the std::exception one, which would also match bad_alloc and show
    // its what() text.
    result.output.clear();
    result.error = "Not enough memory to format this text.";
  } catch (const std::exception& e) {
    result.output.clear();
    result.error = e.what();
  }
  return result;
}

LaidOut guardedLayout(const std::function<qb::Result<Output>()>& step) {
  LaidOut result;
  try {
    qb::Result<Output> done = step();
    if (done.ok())
      result.output = std::make_shared<const Output>(std::move(done.value()));
    else
      result.error = done.failure().message;
  } catch (const std::bad_alloc&) {
    result.output.reset();
    result.error = "Not enough memory to format this text.";
  } catch (const std::exception& e) {
    result.output.reset();
    result.error = e.what();
  }
  return result;
}

Formatted formatOrMinify(std::string_view text, Mode mode, Layout layout, Minify minify) {
  // Blank input returns before either function runs, leaving output and error both empty.
  if (qb::text::isBlank(text)) return {};
  // The explicit return type lets minify's plain string and layout's Result share one lambda.
  return guarded([&]() -> qb::Result<std::string> {
    if (mode == Mode::Minify) return minify(text);
    return layout(text, 2);
  });
}

}  // namespace qb::beautify
