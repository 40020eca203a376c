#pragma once
// JavaScript minifier: parses a script (not a module) of the current language standard, applies
// one pass of compressing transforms, shortens local names and prints the compact form. Top-level
// and property names are kept, every comment is dropped, and no syntax newer than the input's is
// introduced. Pure: no globals, safe on any thread.

#include <string>
#include <string_view>

#include "common/failure.h"

namespace qb::jsmin {

struct MinifyOptions {
  bool compress = true;  // one pass of compressing transforms
  bool mangle = true;    // shorten local names (top-level names are always kept)
};

// The minified script, or the syntax error's message without position ("Unexpected token: punc (;)").
// An input with no code (empty, only comments or white space) gives an empty text.
qb::Result<std::string> minify(std::string_view source, const MinifyOptions& options = {});

}  // namespace qb::jsmin
