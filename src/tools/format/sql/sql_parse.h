#pragma once
// The structure stage: the corrections that depend on a token's neighbours (keywords used as names,
// function names without a call, data types with parameters), then a check that the tokens form
// statements of clauses and expressions, with an explicit stack of open groups (brackets, CASE,
// BETWEEN ... AND). It records the structure in the tokens themselves: each bracket's partner,
// CASE's END, and the AND that belongs to BETWEEN. Cost and memory are linear; nesting depth is
// bounded only by the input.

#include <string_view>
#include <vector>

#include "common/failure.h"
#include "tools/format/sql/sql_dialect.h"
#include "tools/format/sql/sql_token.h"

namespace qb::sql {

// Corrects and annotates `tokens` in place; fails with the structure message when they do not fit.
qb::Result<bool> parseStructure(std::string_view text, std::vector<Token>& tokens, Dialect dialect);

}  // namespace qb::sql
