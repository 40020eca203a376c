#pragma once
// The command palette's matching: the entries (the dashboard, the thirty tools in catalogue order,
// the settings) and their order for a query. An entry matches by its title in the interface
// language, its id or one of its keywords, as the menu's tool search does, and also when the query's
// characters occur in order but apart ("jf" in "JSON Formatter"). Order: matches at the start of a
// word first, then other contiguous matches, then scattered ones, each group in entry order.

#include <QString>
#include <QStringList>

#include <vector>

namespace qb::shell {

struct PaletteEntry {
  QString path;   // route opened on Enter
  QString title;  // shown, in the interface language
  QString detail; // the category, or empty
  QString icon;
  QStringList texts;  // lower-cased: title, id, keywords
};

// The entries in the given locale, in entry order.
std::vector<PaletteEntry> paletteEntries(const QString& locale);

// How an entry's best text matches the lower-cased, trimmed query: 0 at a word start, 1 contiguous,
// 2 scattered, -1 not at all.
int paletteMatchRank(const PaletteEntry& entry, const QString& needle);

// Indices into `entries` of the matches, best first; a blank query lists every entry.
std::vector<int> paletteMatches(const std::vector<PaletteEntry>& entries, const QString& query);

}  // namespace qb::shell
