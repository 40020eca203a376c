#pragma once
// A catalogue key known at build time. The generated common/keys.h holds one constant per key of the
// en-US catalogue (qb::keys::tools::json_format::sortKeys); qb::i18n::tr() and text() take them, and
// choice tables can name their labels with them, so a misspelt key does not compile where a
// misspelt string would show the raw key at run time. No Qt: engines may use it.

#include <string_view>

namespace qb::i18n {

struct Key {
  const char* path;  // "tools.json-format.sortKeys"
  constexpr std::string_view view() const { return path; }
};

}  // namespace qb::i18n
