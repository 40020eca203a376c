// See palette_match.h. A query is matched against a few short texts per entry, so a plain scan is
// fast enough for every keystroke (forty entries, a few texts each).

#include "shell/app/palette_match.h"

#include <array>

#include "shell/catalogue/catalogue.h"
#include "shell/i18n/localizer.h"

namespace qb::shell {

namespace {

// A word starts at index 0 or after a character that is neither letter nor digit: the f in
// "json-formatter" counts, the 6 in "base64" does not.
bool startsWord(const QString& text, qsizetype at) {
  if (at == 0) return true;
  const QChar before = text[at - 1];
  return !before.isLetterOrNumber();
}

// Tries each occurrence until one starts a word, since a later one may be better: for "age" in
// "page age" the hit at 1 sets rank 1, then the hit at 5 returns 0.
int rankOf(const QString& text, const QString& needle) {
  int best = -1;
  for (qsizetype at = text.indexOf(needle); at >= 0; at = text.indexOf(needle, at + 1)) {
    if (startsWord(text, at)) return 0;
    best = 1;
  }
  if (best >= 0) return best;
  // With no contiguous hit, one pass takes the needle's characters in order. For "jf", "json
  // formatter" gives j at 0 and f at 5, so k reaches 2 and the rank is 2.
  qsizetype k = 0;
  for (qsizetype i = 0; i < text.size() && k < needle.size(); ++i)
    if (text[i] == needle[k]) ++k;
  return k == needle.size() ? 2 : -1;
}

}  // namespace

std::vector<PaletteEntry> paletteEntries(const QString& locale) {
  std::vector<PaletteEntry> out;
  auto text = [&](const char* key) { return qb::i18n::text(locale, QString::fromLatin1(key)); };
  out.push_back({QStringLiteral("/"), text("app.dashboard"), QString(), QStringLiteral("layout-grid"),
                 {text("app.dashboard").toLower(), QStringLiteral("dashboard"), QStringLiteral("home")}});
  for (const auto& tool : qb::catalogue::tools()) {
    PaletteEntry e{tool.path, qb::catalogue::toolTitle(tool, locale),
                   qb::catalogue::categoryLabel(qb::catalogue::category(tool.category), locale), tool.icon, {}};
    // Comparison is case-sensitive against a lower-cased needle, so title and keywords are lowered
    // here; the id goes in as the catalogue has it.
    e.texts << e.title.toLower() << tool.id;
    for (const QString& k : tool.keywords) e.texts << k.toLower();
    out.push_back(std::move(e));
  }
  out.push_back({QStringLiteral("/settings"), text("app.settings"), QString(), QStringLiteral("settings"),
                 {text("app.settings").toLower(), QStringLiteral("settings"), QStringLiteral("preferences")}});
  return out;
}

int paletteMatchRank(const PaletteEntry& entry, const QString& needle) {
  int best = -1;
  for (const QString& t : entry.texts) {
    const int r = rankOf(t, needle);
    if (r >= 0 && (best < 0 || r < best)) best = r;
    if (best == 0) break;
  }
  return best;
}

std::vector<int> paletteMatches(const std::vector<PaletteEntry>& entries, const QString& query) {
  const QString needle = qb::catalogue::trimWide(query).toLower();
  // The rank is the index of the group. Each group fills in entry order, so joining the three
  // needs no sort.
  std::array<std::vector<int>, 3> groups;
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const int r = needle.isEmpty() ? 0 : paletteMatchRank(entries[static_cast<std::size_t>(i)], needle);
    // Rank -1 must be dropped before the cast, which would turn it into a huge index.
    if (r >= 0) groups[static_cast<std::size_t>(r)].push_back(i);
  }
  std::vector<int> out = std::move(groups[0]);
  out.insert(out.end(), groups[1].begin(), groups[1].end());
  out.insert(out.end(), groups[2].begin(), groups[2].end());
  return out;
}

}  // namespace qb::shell
