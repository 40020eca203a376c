#pragma once
// Compact printer: the tree as one line with only the white space, brackets and semicolons the
// grammar needs. Brackets come from operator precedence and from the few places where a form
// would read differently at the start of a statement or an arrow body. Semicolons are held back
// and dropped before a closing brace and at the end.

#include <string>

#include "tools/format/js/minify/ast.h"

namespace qb::jsmin {

std::string printProgram(Node* program);

// Shortest source text of a number that is finite and not negative ("1e3", ".5").
std::string formatNumber(double v);
// A string literal for a WTF-8 value, in double quotes unless it holds more double than single quotes.
std::string quoteString(std::string_view value);

}  // namespace qb::jsmin
