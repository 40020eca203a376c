#pragma once
// One pass of compressing transforms over the tree (see compress.cpp for the list). Uses the scope
// analysis made before it to know which names are local, unused or shadowed.

#include "tools/format/js/minify/ast.h"
#include "tools/format/js/minify/scope.h"

namespace qb::jsmin {

void compress(Node* program, const ScopeInfo& scopes, Arena& arena);

}  // namespace qb::jsmin
