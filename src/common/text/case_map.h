#pragma once
// Unicode full case mapping of (W)UTF-8 text through ICU's root locale, so that one character may
// become several (ß upper-cases to SS, İ lower-cases to i and a combining dot). Text that is all
// ASCII takes a byte loop and never reaches ICU. Lone surrogates (WTF-8) pass through unchanged.

#include <string>
#include <string_view>

namespace qb::text {

std::string toLowerFull(std::string_view text);
std::string toUpperFull(std::string_view text);

// The first code point upper-cased (full mapping), the rest unchanged.
std::string capitalizeFull(std::string_view text);

}  // namespace qb::text
