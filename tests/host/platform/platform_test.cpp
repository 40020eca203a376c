// The accelerator parser and the preferred-language rule, as tables.
#include <gtest/gtest.h>

#include "host/platform/accelerator.h"
#include "host/platform/platform.h"

namespace qb::platform {
namespace {

// One accepted spelling and what it must parse to: the canonical text, the modifiers as an OR of
// flag bits, and the key as a Qt key code.
struct Valid {
  const char* text;
  const char* normalised;
  unsigned modifiers;
  int key;
};

class AcceleratorValid : public ::testing::TestWithParam<Valid> {};

TEST_P(AcceleratorValid, ParsesAndNormalises) {
  const Valid& c = GetParam();
  // The second argument decides how CmdOrCtrl is read; false means Ctrl. Passing it explicitly
  // keeps the table independent of the default.
  const auto parsed = parseAccelerator(QString::fromUtf8(c.text), false);
  // Fatal on failure, because the lines below dereference the optional.
  ASSERT_TRUE(parsed.accelerator) << c.text << ": " << parsed.error.toStdString();
  EXPECT_EQ(parsed.accelerator->text.toStdString(), c.normalised);
  EXPECT_EQ(parsed.accelerator->modifiers, c.modifiers) << c.text;
  EXPECT_EQ(parsed.accelerator->key, c.key) << c.text;
  EXPECT_TRUE(parsed.error.isEmpty());
  // The normalised text reads back as itself.
  EXPECT_EQ(parseAccelerator(parsed.accelerator->text, false).accelerator, parsed.accelerator);
}

// Canonical text lists modifiers as Ctrl, Alt, Shift, Super whatever the input order, so
// "shift+alt+d" becomes "Alt+Shift+D". Case and blanks around pieces do not matter: " ctrl + k "
// gives "Ctrl+K". Aliases share one result: Enter and Return both yield Key_Return, written
// "Enter". Cmd, Command and Meta mean Super even with the flag false; only the CmdOrCtrl forms
// depend on it.
INSTANTIATE_TEST_SUITE_P(
    Table, AcceleratorValid,
    ::testing::Values(
        Valid{"Alt+Shift+D", "Alt+Shift+D", kAlt | kShift, Qt::Key_D},
        Valid{"shift+alt+d", "Alt+Shift+D", kAlt | kShift, Qt::Key_D},
        Valid{" ctrl + k ", "Ctrl+K", kCtrl, Qt::Key_K},
        Valid{"Control+K", "Ctrl+K", kCtrl, Qt::Key_K},
        Valid{"CmdOrCtrl+Shift+D", "Ctrl+Shift+D", kCtrl | kShift, Qt::Key_D},
        Valid{"CommandOrControl+1", "Ctrl+1", kCtrl, Qt::Key_1},
        Valid{"Option+Space", "Alt+Space", kAlt, Qt::Key_Space},
        Valid{"Super+E", "Super+E", kSuper, Qt::Key_E},
        Valid{"meta+e", "Super+E", kSuper, Qt::Key_E},
        Valid{"CMD+e", "Super+E", kSuper, Qt::Key_E},
        Valid{"Command+Ctrl+Alt+Shift+Z", "Ctrl+Alt+Shift+Super+Z", kCtrl | kAlt | kShift | kSuper, Qt::Key_Z},
        Valid{"Alt+Alt+D", "Alt+D", kAlt, Qt::Key_D},       // repeats allowed, as the validation does
        Valid{"Alt++D", "Alt+D", kAlt, Qt::Key_D},          // empty pieces dropped, as the validation does
        Valid{"Ctrl+0", "Ctrl+0", kCtrl, Qt::Key_0},
        Valid{"Ctrl+9", "Ctrl+9", kCtrl, Qt::Key_9},
        Valid{"Alt+F1", "Alt+F1", kAlt, Qt::Key_F1},
        Valid{"alt+f24", "Alt+F24", kAlt, Qt::Key_F24},
        Valid{"Ctrl+Enter", "Ctrl+Enter", kCtrl, Qt::Key_Return},
        Valid{"Ctrl+Return", "Ctrl+Enter", kCtrl, Qt::Key_Return},
        Valid{"Ctrl+Tab", "Ctrl+Tab", kCtrl, Qt::Key_Tab},
        Valid{"Ctrl+Esc", "Ctrl+Escape", kCtrl, Qt::Key_Escape},
        Valid{"Ctrl+Backspace", "Ctrl+Backspace", kCtrl, Qt::Key_Backspace},
        Valid{"Ctrl+Del", "Ctrl+Delete", kCtrl, Qt::Key_Delete},
        Valid{"Ctrl+Insert", "Ctrl+Insert", kCtrl, Qt::Key_Insert},
        Valid{"Ctrl+Home", "Ctrl+Home", kCtrl, Qt::Key_Home},
        Valid{"Ctrl+End", "Ctrl+End", kCtrl, Qt::Key_End},
        Valid{"Ctrl+PageUp", "Ctrl+PageUp", kCtrl, Qt::Key_PageUp},
        Valid{"Ctrl+pagedown", "Ctrl+PageDown", kCtrl, Qt::Key_PageDown},
        Valid{"Ctrl+Up", "Ctrl+Up", kCtrl, Qt::Key_Up},
        Valid{"Ctrl+ArrowLeft", "Ctrl+Left", kCtrl, Qt::Key_Left},
        Valid{"Ctrl+-", "Ctrl+-", kCtrl, Qt::Key_Minus},
        Valid{"Ctrl+=", "Ctrl+=", kCtrl, Qt::Key_Equal},
        Valid{"Ctrl+,", "Ctrl+,", kCtrl, Qt::Key_Comma},
        Valid{"Ctrl+.", "Ctrl+.", kCtrl, Qt::Key_Period},
        Valid{"Ctrl+/", "Ctrl+/", kCtrl, Qt::Key_Slash},
        Valid{"Ctrl+\\", "Ctrl+\\", kCtrl, Qt::Key_Backslash},
        Valid{"Ctrl+;", "Ctrl+;", kCtrl, Qt::Key_Semicolon},
        Valid{"Ctrl+'", "Ctrl+'", kCtrl, Qt::Key_Apostrophe},
        Valid{"Ctrl+`", "Ctrl+`", kCtrl, Qt::Key_QuoteLeft},
        Valid{"Ctrl+[", "Ctrl+[", kCtrl, Qt::Key_BracketLeft},
        Valid{"Ctrl+]", "Ctrl+]", kCtrl, Qt::Key_BracketRight},
        Valid{"Ctrl+Comma", "Ctrl+,", kCtrl, Qt::Key_Comma}));

// A rejected text must give both signs of failure: no accelerator, and an error with the common
// prefix.
TEST(Accelerator, RejectsWithAReason) {
  const char* invalid[] = {
      "",             // nothing
      "   +  + ",     // only separators
      "D",            // a bare key would take the letter from every program
      "F5",           // likewise
      "Alt+Shift",    // no key
      "Alt+Shift+Ctrl",
      "Alt+CmdOrCtrl",
      "Hyper+D",      // unknown modifier
      "D+Alt",        // key first
      "Alt+D+E",      // two keys
      "Alt+F25",      // beyond F24
      "Alt+F0",
      "Alt+Plus",     // "+" is the separator; no key name for it
      "Alt+ü",        // not a key the layer can map
      "Alt+Shift+DD",
      "Ctrl+Numpad1",
  };
  for (const char* text : invalid) {
    const auto parsed = parseAccelerator(QString::fromUtf8(text), false);
    EXPECT_FALSE(parsed.accelerator) << text;
    EXPECT_TRUE(parsed.error.startsWith(QStringLiteral("invalid accelerator"))) << text;
  }
  // The message has to name the offending piece, not just say that parsing failed.
  EXPECT_TRUE(parseAccelerator(QStringLiteral("Hyper+D"), false).error.contains(QStringLiteral("Hyper")));
}

// The same text gives Ctrl or Super depending on the flag. The last check omits the argument and
// so pins the default, which must come out as Ctrl here.
TEST(Accelerator, CmdOrCtrlFollowsThePlatform) {
  EXPECT_EQ(parseAccelerator(QStringLiteral("CmdOrCtrl+D"), false).accelerator->modifiers, unsigned(kCtrl));
  EXPECT_EQ(parseAccelerator(QStringLiteral("CmdOrCtrl+D"), true).accelerator->modifiers, unsigned(kSuper));
  EXPECT_EQ(parseAccelerator(QStringLiteral("CmdOrCtrl+D")).accelerator->text, QStringLiteral("Ctrl+D"));
}

// The four locale variables of one case, with an empty string standing for no value, and the
// expected language tags in order of preference.
struct Env {
  const char* language;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  QStringList tags;
};

TEST(PreferredLanguages, FromTheLocaleEnvironment) {
  // LANGUAGE entries come first, in order, followed by the first non-empty of LC_ALL, LC_MESSAGES
  // and LANG. A C or POSIX value still wins that choice but adds no tag, so LANG is not consulted
  // after it, and the LANGUAGE entries stay. Codeset and modifier are cut and the underscore
  // becomes a hyphen: "sr_RS.UTF-8@latin" gives "sr-RS". Duplicates are judged on the whole tag,
  // so "de" and "de-DE" both remain.
  const Env table[] = {
      {"", "", "", "", {}},
      {"", "", "", "de_DE.UTF-8", {"de-DE"}},
      {"", "C.UTF-8", "", "de_DE.UTF-8", {}},  // LC_ALL rules, and C names no language
      {"", "", "POSIX", "de_DE", {}},
      {"", "", "fr_CA.UTF-8", "de_DE.UTF-8", {"fr-CA"}},
      {"", "ja_JP.eucJP", "fr_CA", "de_DE", {"ja-JP"}},
      {"es_ES:fr_CA", "", "", "", {"es-ES", "fr-CA"}},
      {"es_ES:fr_CA", "C.UTF-8", "", "", {"es-ES", "fr-CA"}},
      {"es_ES::fr_CA:", "", "", "it_IT.UTF-8", {"es-ES", "fr-CA", "it-IT"}},
      {"de:en", "", "", "de_DE.UTF-8", {"de", "en", "de-DE"}},
      {"fr_FR:fr_FR", "", "", "fr_FR.UTF-8", {"fr-FR"}},  // repeats once
      {"", "", "", "de_DE@euro", {"de-DE"}},
      {"", "", "", "sr_RS.UTF-8@latin", {"sr-RS"}},
      {"C:zh_TW", "", "", "", {"zh-TW"}},
      {"", "", "", "en", {"en"}},
  };
  for (const Env& e : table) {
    const QStringList got = preferredLanguagesFrom(QString::fromUtf8(e.language), QString::fromUtf8(e.lcAll),
                                                   QString::fromUtf8(e.lcMessages), QString::fromUtf8(e.lang));
    // Rows carry no name, so the message prints all four inputs and the result to identify the
    // failing one.
    EXPECT_EQ(got, e.tags) << "LANGUAGE=" << e.language << " LC_ALL=" << e.lcAll
                           << " LC_MESSAGES=" << e.lcMessages << " LANG=" << e.lang << " -> "
                           << got.join(QLatin1Char(',')).toStdString();
  }
}

// All four variables are set so that nothing inherited from the calling shell takes part. The two
// empty ones must count as absent, otherwise LANG would not supply the final "ko-KR".
TEST(PreferredLanguages, ReadsTheProcessEnvironment) {
  qputenv("LANGUAGE", "it_IT:de_DE");
  qputenv("LC_ALL", "");
  qputenv("LC_MESSAGES", "");
  qputenv("LANG", "ko_KR.UTF-8");
  EXPECT_EQ(preferredLanguages(), (QStringList{"it-IT", "de-DE", "ko-KR"}));
}

// The name is a fixed expectation, so this test holds only on a Linux build.
TEST(PlatformName, IsLinuxHere) { EXPECT_EQ(platformName(), QStringLiteral("Linux")); }

}  // namespace
}  // namespace qb::platform
