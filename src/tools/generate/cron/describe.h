#pragma once
// The description engine: a five-field cron expression becomes one sentence in one of nine
// languages ("At 09:00 AM, Monday through Friday").
//
// Stages (describe.cpp): split at runs of spaces; tidy comma lists; normalise (?, 0/ and 1/ starts,
// 7 and names in the day of week, month names, h to h-h, */1, a/n to a-max/n); check the characters
// and the first number of each item; compose the time of day, day of month, day of week and month
// texts from one generic segment rule fed with per-field plugs; clean up. The words come from a
// phrase set per language (phrases.h); only the phrase sets know about grammar (Russian cases and
// number forms, the Chinese wrappers, where the period word goes).

#include <optional>
#include <string>
#include <string_view>

#include "common/choice.h"
#include "common/failure.h"

namespace qb::cron {

enum class Language { En, De, Fr, It, Ko, Ru, ZhCN, ZhTW, Ja };

// The description locale codes.
inline constexpr qb::Choice<Language> kLanguages[] = {
    {Language::En, "en", "", "English"},         {Language::De, "de", "", "Deutsch"},
    {Language::Fr, "fr", "", "Français"},        {Language::It, "it", "", "Italiano"},
    {Language::Ko, "ko", "", "한국어"},            {Language::Ru, "ru", "", "Русский"},
    {Language::ZhCN, "zh_CN", "", "简体中文"},     {Language::ZhTW, "zh_TW", "", "繁體中文"},
    {Language::Ja, "ja", "", "日本語"},
};

// The description language of an interface locale ("zh-CN" -> zh_CN); English for any other text.
Language languageForLocale(std::string_view interfaceLocale);

qb::Result<std::string> describe(std::string_view expression, Language language);

}  // namespace qb::cron
