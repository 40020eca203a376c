#pragma once
// A phrase set written as a table: one text per key, the day, month and ordinal words, the clock.
// Languages whose grammar needs more (number forms, cases, gender) derive from TablePhrases and
// override the few calls concerned.

#include <array>
#include <initializer_list>
#include <utility>

#include "tools/generate/cron/phrases.h"

namespace qb::cron {

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

struct PhraseTable {
  std::array<const char*, kKeyCount> texts{};
  std::array<const char*, 7> days{};     // Sunday first
  std::array<const char*, 12> months{};  // January first
  std::array<const char*, 5> ordinals{};
  bool twentyFourHour = true;
  const char* am = "AM";
  const char* pm = "PM";
  bool periodFirst = false;
  const char* nthJoiner = " ";  // between the ordinal and the day name
};

// The texts of a table from (key, text) pairs, so every entry names its key.
inline std::array<const char*, kKeyCount> texts(std::initializer_list<std::pair<Key, const char*>> pairs) {
  std::array<const char*, kKeyCount> out{};
  for (const auto& [key, text] : pairs) out[static_cast<std::size_t>(key)] = text;
  return out;
}

class TablePhrases : public Phrases {
 public:
  explicit TablePhrases(PhraseTable table) : t_(std::move(table)) {}
  std::string phrase(Key key, std::string_view) const override {
    const char* text = t_.texts[static_cast<std::size_t>(key)];
    return text ? text : "";
  }
  std::string dayName(int day, Place) const override { return t_.days[static_cast<std::size_t>(day)]; }
  std::string monthName(int month, Place) const override { return t_.months[static_cast<std::size_t>(month - 1)]; }
  std::string nthWeekday(int k, int day) const override {
    return std::string(t_.ordinals[static_cast<std::size_t>(k - 1)]) + t_.nthJoiner + dayName(day, Place::Alone);
  }
  bool twentyFourHour() const override { return t_.twentyFourHour; }
  std::string_view amWord() const override { return t_.am; }
  std::string_view pmWord() const override { return t_.pm; }
  bool periodFirst() const override { return t_.periodFirst; }

  const PhraseTable& table() const { return t_; }

 protected:
  PhraseTable t_;
};

// The phrase sets, one per language (phrases_*.cpp).
const Phrases& englishPhrases();
const Phrases& germanPhrases();
const Phrases& frenchPhrases();
const Phrases& italianPhrases();
const Phrases& russianPhrases();
const Phrases& koreanPhrases();
const Phrases& japanesePhrases();
const Phrases& simplifiedChinesePhrases();
const Phrases& traditionalChinesePhrases();

}  // namespace qb::cron
