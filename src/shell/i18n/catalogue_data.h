#pragma once
// Internals of the lookup, exposed for the tests and the benchmark: parsing one catalogue file into a
// flat key -> text map, and the lookup rule over an own and a fallback map. Views use localizer.h.

#include <QByteArray>
#include <QHash>
#include <QString>

namespace qb::i18n::detail {

using Texts = QHash<QString, QString>;

struct Parsed {
  Texts texts;
  QString error;  // empty when the file parsed cleanly
};

// The nesting of groups is capped (kMaxDepth levels); deeper input is reported, not followed.
inline constexpr int kMaxDepth = 16;

// Parses a catalogue: a JSON object of groups whose leaves are texts. A leaf that is not a text is
// skipped and reported in `error`; the other keys stay usable.
Parsed parseCatalogue(const QByteArray& json);

// The bytes of a compiled-in catalogue (empty for an unsupported code).
QByteArray compiledCatalogue(const QString& code);

// The text of `key` in `own` (may be null), else in `fallback`, else the key itself; then the
// placeholders are replaced.
QString lookup(const Texts* own, const Texts& fallback, const QString& key, const QHash<QString, QString>& params);

}  // namespace qb::i18n::detail
