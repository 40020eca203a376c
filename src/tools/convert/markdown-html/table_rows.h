#pragma once
// A pre-pass for the Markdown parser: md4c takes a table's delimiter row only when each of its cells
// has at least three characters, while GitHub Flavored Markdown takes any cell of hyphens with
// optional colons (`|-|:-|`). Such rows are widened (each run of one or two hyphens to three) when they
// stand under a row with the same number of cells and outside fenced code, so that md4c reads the
// table; nothing else changes. Returns nothing when no row needs it, so the usual input is not copied.

#include <optional>
#include <string>
#include <string_view>

namespace qb::markdown {

std::optional<std::string> widenTableDelimiterRows(std::string_view markdown);

}  // namespace qb::markdown
