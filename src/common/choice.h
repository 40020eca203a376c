#pragma once
// A choice of an engine's options, declared once as a table: the enum value, the id the CLI takes
// (`--mode=minify`) and the catalogue key of its label in the view (empty for fixed technical labels
// such as "HEX" or a dialect id, which `label` then gives as is). The view's radio, segmented or
// button group, the CLI option with its --help text, and the parsing all come from the same table.
//
//   inline constexpr qb::Choice<Mode> kModes[] = {
//       {Mode::Format, "format", "tools.json-format.format"},
//       {Mode::Minify, "minify", "tools.json-format.minify"},
//   };

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace qb {

template <class E>
struct Choice {
  E value;
  std::string_view id;     // the CLI value id; unique in its table
  std::string_view key;    // catalogue key of the label, or empty
  std::string_view label;  // fixed label when `key` is empty ("HEX", "PostgreSQL")
};

template <class E>
std::optional<E> choiceFromId(std::span<const Choice<E>> table, std::string_view id) {
  for (const Choice<E>& c : table)
    if (c.id == id) return c.value;
  return std::nullopt;
}

template <class E>
std::string_view choiceId(std::span<const Choice<E>> table, E value) {
  for (const Choice<E>& c : table)
    if (c.value == value) return c.id;
  return {};
}

// The same for a table written as an array (deduces E and the size).
template <class E, std::size_t N>
std::optional<E> choiceFromId(const Choice<E> (&table)[N], std::string_view id) {
  return choiceFromId(std::span<const Choice<E>>(table), id);
}
template <class E, std::size_t N>
std::string_view choiceId(const Choice<E> (&table)[N], E value) {
  return choiceId(std::span<const Choice<E>>(table), value);
}

// The row of a value (its label key or fixed label); nullptr when the table has no such value.
template <class E>
const Choice<E>* choiceOf(std::span<const Choice<E>> table, E value) {
  for (const Choice<E>& c : table)
    if (c.value == value) return &c;
  return nullptr;
}

}  // namespace qb
