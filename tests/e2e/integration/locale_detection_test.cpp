// First-locale detection from the real environment: the platform's preferred languages (the POSIX
// locale environment) through the interface's detection table.
#include <gtest/gtest.h>

#include "host/platform/platform.h"
#include "shell/i18n/localizer.h"

namespace {

// The first three members are values for the environment variables; locale is the tag detection
// must arrive at.
struct Case {
  const char* language;
  const char* lcAll;
  const char* lang;
  const char* locale;
};

// The rows cover precedence as well as matching: LANGUAGE is tried entry by entry, then LC_ALL
// goes before LANG. With pt_BR:ko_KR and a Russian LANG, Portuguese matches nothing and Korean
// wins before LANG counts.
TEST(LocaleDetection, FromTheEnvironment) {
  const Case table[] = {
      {"es_ES:fr_CA", "", "", "fr-FR"},  // Spanish matches nothing and is skipped
      {"es_ES:fr_CA", "C.UTF-8", "", "fr-FR"},
      {"zh_Hant_HK", "", "", "zh-TW"},
      {"", "", "zh_HK.UTF-8", "zh-TW"},
      {"", "", "zh_TW.UTF-8", "zh-TW"},
      {"", "", "zh_MO", "zh-TW"},
      {"", "", "zh_CN.UTF-8", "zh-CN"},
      {"", "", "zh_SG.GB2312", "zh-CN"},
      {"", "", "pt_BR.UTF-8", "en-US"},
      {"", "", "C.UTF-8", "en-US"},
      {"", "", "", "en-US"},
      {"", "de_DE.UTF-8", "ja_JP.UTF-8", "de-DE"},
      {"pt_BR:ko_KR", "", "ru_RU.UTF-8", "ko-KR"},
      {"", "", "it_IT@euro", "it-IT"},
  };
  for (const Case& c : table) {
    qputenv("LANGUAGE", c.language);
    qputenv("LC_ALL", c.lcAll);
    // Cleared in every round, so a value from the machine running the test cannot take part. The
    // others are also set each time because qputenv lasts for the whole process.
    qputenv("LC_MESSAGES", "");
    qputenv("LANG", c.lang);
    const QStringList tags = qb::platform::preferredLanguages();
    EXPECT_EQ(qb::i18n::detectLocale(tags).toStdString(), c.locale)
        << "LANGUAGE=" << c.language << " LC_ALL=" << c.lcAll << " LANG=" << c.lang << " -> "
        << tags.join(QLatin1Char(',')).toStdString();
  }
}

}  // namespace
