#pragma once
// URL path builder engine: a phrase becomes a slug of ASCII letters, digits and one separator, and a
// path with a leading slash. Lower-casing, when on, is Unicode full case mapping, so a non-ASCII
// capital that lower-cases to ASCII (the Kelvin sign to k) counts as that letter; every other
// character outside 0-9, a-z, A-Z, accented letters included, is a separator (no transliteration).

#include <span>
#include <string>
#include <string_view>

#include "common/choice.h"

namespace qb::urlpath {

enum class Separator { Hyphen, Underscore };

inline constexpr qb::Choice<Separator> kSeparators[] = {
    {Separator::Hyphen, "hyphen", "tools.url-path.hyphen", {}},
    {Separator::Underscore, "underscore", "tools.url-path.underscore", {}},
};

struct Options {
  Separator separator = Separator::Hyphen;
  bool lowercase = true;
};

std::string slug(std::string_view text, const Options& options);

// "/" and the slug, or empty when the slug is empty.
std::string pathOf(std::string_view slug);

inline constexpr std::string_view kSample = "My First Blog Post!";

}  // namespace qb::urlpath
