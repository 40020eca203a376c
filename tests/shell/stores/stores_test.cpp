// The stores against the real bridge and database service in a private folder; the global-shortcut
// and window services are test doubles that record the order of the host calls.

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "host/platform/platform.h"
#include "shell/i18n/localizer.h"
#include "shell_fixture.h"

using qb::stores::AppStore;
using qb::stores::RecentUse;
using qb::stores::SettingsStore;
using qb::stores::Status;
using qb::stores::ToolboxStore;
using qb::testing::awaitStatus;
using qb::testing::ShellFixture;

namespace {

// Works out the expected locale with the same detection over the machine's preferred languages, so
// tests that fall back to it hold whatever language the machine is set to.
QString detected() { return qb::i18n::detectLocale(qb::platform::preferredLanguages()); }

// Keeps the order of recents(), so callers can check the front entry as well as membership.
QStringList recentIds() {
  QStringList ids;
  for (const RecentUse& use : ToolboxStore::instance().recents()) ids.append(use.toolId);
  return ids;
}

// Blocks by pumping the event loop until the store answers. After about 10 seconds await gives up
// and returns a failure with scope "test", so a lost answer makes the caller's ok() check fail
// instead of hanging the run.
Status load(SettingsStore& s) {
  return awaitStatus([&s](qb::stores::Done d) { s.load(d); });
}
Status load(ToolboxStore& t) {
  return awaitStatus([&t](qb::stores::Done d) { t.load(d); });
}
// Capturing the arguments by reference works because awaitStatus does not return until the
// operation has answered or timed out.
Status setShortcut(bool on, const QString& accelerator) {
  return awaitStatus([&](qb::stores::Done d) { SettingsStore::instance().setShortcut(on, accelerator, d); });
}

}  // namespace

// Each test that touches a store builds its own ShellFixture, which makes a temporary folder,
// installs a new bridge as the shell's context and resets the singleton stores. Tests therefore
// don't depend on each other's order, but two fixtures must not be alive at once because they
// would share those singletons. The slots ending in _data supply the rows for the slot of the same
// name without the suffix.
class StoresTest : public QObject {
  Q_OBJECT

 private slots:
  // ----- start-up and settings --------------------------------------------------------------------

  void freshDatabaseHasDefaultsAndLoadWritesNothing() {
    ShellFixture f;
    // True only means that the phase left Initializing. A start-up that ends in the error phase
    // passes here too, so the phase has to be checked separately.
    QVERIFY(f.startUp());
    auto& app = AppStore::instance();
    QCOMPARE(app.phaseName(), QStringLiteral("ready"));
    QVERIFY(!app.startupError());
    QVERIFY(QFile::exists(f.folder() + QStringLiteral("/app.db")));
    auto& s = SettingsStore::instance();
    QVERIFY(s.loaded());
    QCOMPARE(s.theme(), QStringLiteral("system"));
    QCOMPARE(s.locale(), detected());
    QCOMPARE(s.shortcutEnabled(), false);
    QCOMPARE(s.shortcutAccelerator(), QStringLiteral("Alt+Shift+D"));
    QVERIFY(ToolboxStore::instance().loaded());
    QVERIFY(ToolboxStore::instance().favoriteIds().isEmpty());
    QVERIFY(ToolboxStore::instance().recents().isEmpty());
    // Loading filled in defaults but stored none of them; no shortcut was registered.
    QCOMPARE(f.rows(QStringLiteral("SELECT key FROM app_settings")).size(), 0);
    // The default is a disabled shortcut, so start-up has nothing to restore and must not even ask
    // the host about one.
    QVERIFY(f.shortcuts->calls.isEmpty());
  }

  // Each row stores one value under one key and names what the matching getter should give after a
  // load. The boolean setting is written as "on" or "off" so that all rows can share a string
  // column.
  void storedValuesAreReadByTheirRules_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    const QString detectedLocale = detected();
    QTest::newRow("theme light") << "appearance.theme" << "light" << "light";
    QTest::newRow("theme dark") << "appearance.theme" << "dark" << "dark";
    // Theme names match exactly: an unknown word and a known word in the wrong case both fall back
    // to "system".
    QTest::newRow("theme blue -> system") << "appearance.theme" << "blue" << "system";
    QTest::newRow("theme Dark (case) -> system") << "appearance.theme" << "Dark" << "system";
    QTest::newRow("locale de-DE") << "appearance.locale" << "de-DE" << "de-DE";
    // A stored code that is not accepted counts as no choice at all, so the result is the detected
    // locale and not the nearest language: "en-GB" is not turned into another English.
    QTest::newRow("locale pt-BR ignored") << "appearance.locale" << "pt-BR" << detectedLocale;
    QTest::newRow("locale en-GB ignored") << "appearance.locale" << "en-GB" << detectedLocale;
    QTest::newRow("locale de-de (case) ignored") << "appearance.locale" << "de-de" << detectedLocale;
    QTest::newRow("enabled true") << "shortcut.enabled" << "true" << "on";
    // Only the exact text "true" switches the shortcut on; other spellings of a true value read as
    // off.
    QTest::newRow("enabled 1 -> off") << "shortcut.enabled" << "1" << "off";
    QTest::newRow("enabled TRUE -> off") << "shortcut.enabled" << "TRUE" << "off";
    QTest::newRow("accelerator kept") << "shortcut.accelerator" << "Ctrl+Alt+K" << "Ctrl+Alt+K";
    QTest::newRow("empty accelerator -> default") << "shortcut.accelerator" << "" << "Alt+Shift+D";
  }
  void storedValuesAreReadByTheirRules() {
    QFETCH(QString, key);
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    ShellFixture f;
    // The row goes in before the store loads. sql() first loads the database with its migrations,
    // so app_settings already exists at this point.
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ($1, $2)"), {key, stored});
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    QString actual;
    // Exactly one of these branches applies to each row. A new key in the data table needs its own
    // branch here, otherwise actual stays empty and the comparison fails.
    if (key == QLatin1String("appearance.theme")) actual = s.theme();
    if (key == QLatin1String("appearance.locale")) actual = s.locale();
    if (key == QLatin1String("shortcut.enabled")) actual = s.shortcutEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    if (key == QLatin1String("shortcut.accelerator")) actual = s.shortcutAccelerator();
    QCOMPARE(actual, expected);
    // Loading must also hand the locale to CurrentLocale, including when the stored code was
    // ignored and the detected one took its place.
    if (key == QLatin1String("appearance.locale")) QCOMPARE(qb::i18n::CurrentLocale::instance().code(), expected);
    // Nothing rewritten: the unusable value is still what was stored.
    QCOMPARE(f.setting(key), stored);
  }

  void resolvedThemeFollowsTheChoice() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    QSignalSpy resolved(&s, &SettingsStore::resolvedThemeChanged);
    // "system" resolves through the platform, so the expected value is read from there and not
    // fixed to light or dark.
    const QString systemTheme = qb::platform::SystemTheme::instance().prefersDark() ? "dark" : "light";
    QCOMPARE(s.resolvedTheme(), systemTheme);
    s.setTheme(QStringLiteral("dark"));
    QCOMPARE(s.resolvedTheme(), QStringLiteral("dark"));  // at once, before the write answered
    // This second change is made while the write of "dark" may still be outstanding. Once it has
    // answered, the file must hold "light", so the earlier write may not overtake it.
    QVERIFY(awaitStatus([&](qb::stores::Done d) { s.setTheme(QStringLiteral("light"), d); }).ok());
    QCOMPARE(s.resolvedTheme(), QStringLiteral("light"));
    QCOMPARE(f.setting(QStringLiteral("appearance.theme")), QStringLiteral("light"));
    // Only a lower bound holds on every machine: from a light system the resolved theme changes
    // twice (light, dark, light), from a dark one only once (dark, light).
    QVERIFY(resolved.size() >= 1);
    // Survives a restart.
    ShellFixture::resetStores();
    // The reset cleared the stores' memory but left the folder alone, so the value can only come
    // back from the file.
    QVERIFY(load(s).ok());
    QCOMPARE(s.theme(), QStringLiteral("light"));
  }

  void setLocaleSwitchesAtOnceThenStores() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    // The spy is attached after the load because loading sets the locale too and could add a
    // signal to the count.
    QSignalSpy changed(&qb::i18n::CurrentLocale::instance(), &qb::i18n::CurrentLocale::changed);
    std::optional<Status> result;
    // Called directly and not through awaitStatus, which would pump events. Nothing is delivered
    // before QTRY_VERIFY runs the event loop, so the checks in between see the state ahead of the
    // write's answer.
    s.setLocale(QStringLiteral("ja-JP"), [&](const Status& r) { result = r; });
    QCOMPARE(qb::i18n::CurrentLocale::instance().code(), QStringLiteral("ja-JP"));
    QCOMPARE(changed.size(), 1);
    QVERIFY(!result);  // the write has not answered yet
    QTRY_VERIFY(result.has_value());
    QVERIFY(result->ok());
    QCOMPARE(f.setting(QStringLiteral("appearance.locale")), QStringLiteral("ja-JP"));
  }

  void quickChangesReachTheFileInOrder() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    auto& t = ToolboxStore::instance();
    QVERIFY(load(s).ok());
    QVERIFY(load(t).ok());
    // Many writes outstanding at once: the last change made is the one stored.
    for (int i = 0; i < 20; ++i) {
      // Even rounds set light and odd ones dark, so the loop ends on dark at i = 19. The "system"
      // set after the loop therefore differs from both values a late write could leave behind.
      s.setTheme(i % 2 ? QStringLiteral("dark") : QStringLiteral("light"));
      t.toggleFavorite(QStringLiteral("uuid"));
    }
    s.setTheme(QStringLiteral("system"));
    // Twenty toggles starting from "not a favourite" cancel out. This is checked before any event
    // is processed, so it tests the in-memory state alone.
    QVERIFY(t.isFavorite(QStringLiteral("uuid")) == false);
    // The last toggle answers only after every earlier favourite write has answered (they queue), so
    // waiting for it waits for all of them, however slow the disk is.
    const auto lastToggle =
        qb::testing::await<bool>([&](qb::stores::Then<bool> d) { t.toggleFavorite(QStringLiteral("uuid"), d); });
    QVERIFY(awaitStatus([&](qb::stores::Done d) { s.setLocale(QStringLiteral("fr-FR"), d); }).ok());
    // Polled because the last theme change was made without a callback, so no answer tells when it
    // has landed.
    QTRY_COMPARE(f.setting(QStringLiteral("appearance.theme")), QStringLiteral("system"));
    QVERIFY(lastToggle.ok());
    QVERIFY(t.isFavorite(QStringLiteral("uuid")));  // 21 toggles
    QCOMPARE(f.rows(QStringLiteral("SELECT tool_id FROM favorites")).size(), 1);
    // Waits a little and counts again, so that a stray write arriving late would show up as a
    // missing row.
    qb::testing::settle(100);
    QCOMPARE(f.rows(QStringLiteral("SELECT tool_id FROM favorites")).size(), 1);
  }

  void failedWriteKeepsTheNewValueInMemory() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    // Dropped only after the load has succeeded, so that the write is the step that fails.
    f.sql(QStringLiteral("DROP TABLE app_settings"));
    const Status status = awaitStatus([&](qb::stores::Done d) { s.setTheme(QStringLiteral("dark"), d); });
    QVERIFY(!status.ok());
    // The database's own message travels through to the caller, with the scope naming the part
    // that failed.
    QCOMPARE(status.error().scope, QStringLiteral("database"));
    QVERIFY(status.error().message.contains(QStringLiteral("no such table")));
    QCOMPARE(s.theme(), QStringLiteral("dark"));
  }

  // The rows pin down the rules: the text is split at "+", blanks around pieces and empty pieces
  // are dropped, case is ignored, the last piece must be a key and at least one known modifier
  // must come before it. "Alt++D" becomes Alt, D and passes; "Alt+" becomes just Alt and fails for
  // lack of a key.
  void acceleratorValidation_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Alt+Shift+D") << "Alt+Shift+D" << true;
    QTest::newRow("CmdOrCtrl+Shift+D") << "CmdOrCtrl+Shift+D" << true;
    QTest::newRow("blanks around pieces") << " ctrl +  k " << true;
    QTest::newRow("repeated modifier") << "Ctrl+Ctrl+K" << true;
    QTest::newRow("every modifier word") << "control+cmd+command+meta+super+option+F5" << true;
    QTest::newRow("empty pieces dropped") << "Alt++D" << true;
    QTest::newRow("key alone") << "D" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no key") << "Alt+Shift" << false;
    QTest::newRow("modifier as last") << "Alt+Shift+Ctrl" << false;
    QTest::newRow("cmdorctrl as key") << "Shift+CmdOrCtrl" << false;
    QTest::newRow("unknown modifier") << "Hyper+D" << false;
    // D stands where only a modifier may stand, so the text is refused although E would be a
    // usable key.
    QTest::newRow("two keys") << "Alt+D+E" << false;
    QTest::newRow("only plus signs") << "+++" << false;
    QTest::newRow("trailing plus") << "Alt+" << false;
  }
  // Needs no fixture: the check works on the text alone, without database or bridge.
  void acceleratorValidation() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(qb::stores::isValidAccelerator(text), valid);
  }

  // ----- global shortcut --------------------------------------------------------------------------

  void shortcutChangesTalkToTheHostInOrder() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());

    // Nothing is registered yet, so the store goes straight to "register" without asking about an
    // earlier accelerator.
    QVERIFY(setShortcut(true, QStringLiteral("Alt+Shift+D")).ok());
    QCOMPARE(f.shortcuts->calls, QStringList{"register Alt+Shift+D"});
    QCOMPARE(s.registeredAccelerator(), QStringLiteral("Alt+Shift+D"));
    QCOMPARE(f.setting(QStringLiteral("shortcut.enabled")), QStringLiteral("true"));
    QCOMPARE(f.setting(QStringLiteral("shortcut.accelerator")), QStringLiteral("Alt+Shift+D"));

    f.shortcuts->calls.clear();
    // With a shortcut held, the store asks whether the old one is still registered, removes it and
    // only then registers the new one. The double really tracks its set, so "is_registered"
    // answers true here and "unregister" follows.
    QVERIFY(setShortcut(true, QStringLiteral("Alt+Shift+K")).ok());
    QCOMPARE(f.shortcuts->calls,
             (QStringList{"is_registered Alt+Shift+D", "unregister Alt+Shift+D", "register Alt+Shift+K"}));
    QCOMPARE(s.shortcutAccelerator(), QStringLiteral("Alt+Shift+K"));

    // Off: unregisters and stores "false" with the text shown.
    f.shortcuts->calls.clear();
    QVERIFY(setShortcut(false, QStringLiteral("Alt+Shift+K")).ok());
    QCOMPARE(f.shortcuts->calls, (QStringList{"is_registered Alt+Shift+K", "unregister Alt+Shift+K"}));
    QVERIFY(f.shortcuts->registered.empty());
    QCOMPARE(f.setting(QStringLiteral("shortcut.enabled")), QStringLiteral("false"));
    QCOMPARE(f.setting(QStringLiteral("shortcut.accelerator")), QStringLiteral("Alt+Shift+K"));
    // registeredAccelerator() is what the host currently holds, while shortcutAccelerator() is the
    // chosen setting. After switching off, the first is empty and the second keeps its text.
    QVERIFY(s.registeredAccelerator().isEmpty());
  }

  // The old accelerator is removed before the new one is tried, and a refusal does not bring it
  // back. For a while the settings say "on, Alt+Shift+D" with nothing registered, until the next
  // start.
  void refusedShortcutLeavesNothingRegisteredAndKeepsTheSettings() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    QVERIFY(setShortcut(true, QStringLiteral("Alt+Shift+D")).ok());
    f.shortcuts->calls.clear();
    // Only the new accelerator is refused, so the stored one can still be registered at the
    // restart below.
    f.shortcuts->refused.insert(QStringLiteral("Alt+Shift+K"));

    const Status status = setShortcut(true, QStringLiteral("Alt+Shift+K"));
    QVERIFY(!status.ok());
    QCOMPARE(status.error().scope, QStringLiteral("shortcut"));
    // The host's wording reaches the caller unchanged; it is the text FakeShortcuts fails with.
    QCOMPARE(status.error().message, QStringLiteral("the combination is held by another program"));
    QCOMPARE(f.shortcuts->calls,
             (QStringList{"is_registered Alt+Shift+D", "unregister Alt+Shift+D", "register Alt+Shift+K"}));
    QVERIFY(f.shortcuts->registered.empty());  // neither is registered now
    QVERIFY(s.registeredAccelerator().isEmpty());
    QCOMPARE(s.shortcutAccelerator(), QStringLiteral("Alt+Shift+D"));
    QCOMPARE(s.shortcutEnabled(), true);
    QCOMPARE(f.setting(QStringLiteral("shortcut.accelerator")), QStringLiteral("Alt+Shift+D"));

    // The next start registers the stored one again.
    ShellFixture::resetStores();
    // resetStores() does not touch the doubles' logs, so the calls of the refused attempt are
    // cleared before start-up is watched.
    f.shortcuts->calls.clear();
    QVERIFY(f.startUp());
    QCOMPARE(f.shortcuts->calls, QStringList{"register Alt+Shift+D"});
  }

  void invalidAcceleratorIsRefusedBeforeTheHost() {
    ShellFixture f;
    auto& s = SettingsStore::instance();
    QVERIFY(load(s).ok());
    const Status status = setShortcut(true, QStringLiteral("Alt+Shift"));
    QVERIFY(!status.ok());
    // The text holds modifiers but no key, so the store's own check stops it. Neither the host nor
    // the settings table is reached, and "<absent>" is the fixture's answer for a key without a
    // row.
    QCOMPARE(status.error(), (qb::stores::ErrorRecord{"shortcut", "invalid accelerator"}));
    QVERIFY(f.shortcuts->calls.isEmpty());
    QCOMPARE(f.setting(QStringLiteral("shortcut.enabled")), QStringLiteral("<absent>"));
    QCOMPARE(s.shortcutEnabled(), false);
  }

  void restoreShortcutSwallowsARefusal() {
    ShellFixture f;
    // Both rows are needed: without "true" start-up would not try to register, and without the
    // accelerator it would try the default one.
    f.sql(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('shortcut.enabled', 'true'), "
                         "('shortcut.accelerator', 'Ctrl+Alt+Q')"));
    f.shortcuts->refused.insert(QStringLiteral("Ctrl+Alt+Q"));
    QVERIFY(f.startUp());
    // A refused shortcut must not stop the application from starting, so the phase is "ready" and
    // not "error".
    QCOMPARE(AppStore::instance().phaseName(), QStringLiteral("ready"));
    QCOMPARE(f.shortcuts->calls, QStringList{"register Ctrl+Alt+Q"});
    QCOMPARE(SettingsStore::instance().shortcutEnabled(), true);  // still shown as on
  }

  void pressedEventTogglesTheWindow() {
    ShellFixture f;
    QVERIFY(load(SettingsStore::instance()).ok());
    QVERIFY(setShortcut(true, QStringLiteral("Alt+Shift+D")).ok());
    // The channel id is what the store passed as "handler" when registering. Zero is the log's
    // initial value, so a non-zero id shows that a channel was really handed over.
    const qb::host::ChannelId channel = f.shortcuts->lastChannel;
    QVERIFY(channel != 0);
    // The event spells the shortcut "alt+shift+KeyD" although "Alt+Shift+D" was registered. The
    // toggle has to work even though the two texts differ.
    auto event = [](const char* state) {
      return QJsonObject{{"shortcut", "alt+shift+KeyD"}, {"id", 1}, {"state", state}};
    };
    f.window->visible = true;
    // The window double starts visible, so this press asks "is_visible" and hides it. The double
    // remembers that, which is why the same event later in the test leads to "show", "unminimize"
    // and "set_focus".
    f.bridge->postToChannel(channel, event("Pressed"));
    f.bridge->postToChannel(channel, event("Released"));
    QTRY_COMPARE(f.window->calls, (QStringList{"is_visible", "hide"}));
    qb::testing::settle();
    QCOMPARE(f.window->calls.size(), 2);  // Released did nothing
    f.window->calls.clear();
    f.bridge->postToChannel(channel, event("Pressed"));
    QTRY_COMPARE(f.window->calls, (QStringList{"is_visible", "show", "unminimize", "set_focus"}));
  }

  // ----- favourites and recents -------------------------------------------------------------------

  void favouritesKeepTheirOrder() {
    ShellFixture f;
    // The times are written out so that the load order is defined; rows sharing the default time
    // could not prove it.
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id, created_at) VALUES ('uuid', '2024-01-01 10:00:00'), "
                         "('md5', '2024-01-02 10:00:00')"));
    auto& t = ToolboxStore::instance();
    QVERIFY(load(t).ok());
    QCOMPARE(t.favoriteIds(), (QStringList{"md5", "uuid"}));  // newest star first

    // The value in the answer is the new state: true when the tool is now a favourite, false when
    // it was removed.
    auto toggle = [&t](const QString& id) {
      return qb::testing::await<bool>([&](qb::stores::Then<bool> d) { t.toggleFavorite(id, d); });
    };
    auto a = toggle(QStringLiteral("base64"));
    QVERIFY(a.ok() && a.value());
    auto b = toggle(QStringLiteral("cron"));
    QVERIFY(b.ok() && b.value());
    // Loaded favourites come newest first, but a new star is appended at the end of the list in
    // memory, so base64 and cron follow uuid.
    QCOMPARE(t.favoriteIds(), (QStringList{"md5", "uuid", "base64", "cron"}));
    auto off = toggle(QStringLiteral("uuid"));
    QVERIFY(off.ok() && !off.value());
    QCOMPARE(t.favoriteIds(), (QStringList{"md5", "base64", "cron"}));
    QCOMPARE(f.rows(QStringLiteral("SELECT tool_id FROM favorites")).size(), 3);

    // Another process starred it meanwhile: the duplicate is ignored and the toggle succeeds.
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('hash')"));
    // The store's memory does not know about the row, so it treats this as an addition and must
    // cope with the tool_id already being in the table.
    auto dup = toggle(QStringLiteral("hash"));
    QVERIFY(dup.ok() && dup.value());
  }

  void failedToggleRollsBackAgainstTheCurrentSet() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id, created_at) VALUES ('uuid', '2024-01-01 10:00:00'), "
                         "('md5', '2024-01-02 10:00:00')"));
    auto& t = ToolboxStore::instance();
    QVERIFY(load(t).ok());
    // The list in memory is already filled, so both toggles below start from md5, uuid and fail
    // only when they write.
    f.sql(QStringLiteral("DROP TABLE favorites"));
    QSignalSpy changed(&t, &ToolboxStore::favoritesChanged);

    // Two overlapping toggles, both failing: a removal and an addition.
    std::optional<qb::stores::Result<bool>> removal, addition;
    // Both toggles start before any answer is delivered: removing md5 leaves uuid, then adding
    // cron gives uuid, cron.
    t.toggleFavorite(QStringLiteral("md5"), [&](const qb::stores::Result<bool>& r) { removal = r; });
    t.toggleFavorite(QStringLiteral("cron"), [&](const qb::stores::Result<bool>& r) { addition = r; });
    QCOMPARE(t.favoriteIds(), (QStringList{"uuid", "cron"}));  // the optimistic state, at once
    QTRY_VERIFY(removal && addition);
    QVERIFY(!removal->ok());
    QVERIFY(!addition->ok());
    QCOMPARE(removal->error().scope, QStringLiteral("database"));
    // md5 is back (at the end), cron is gone again; neither rollback undid the other toggle.
    QCOMPARE(t.favoriteIds(), (QStringList{"uuid", "md5"}));
    QVERIFY(t.isFavorite(QStringLiteral("md5")));
    QVERIFY(!t.isFavorite(QStringLiteral("cron")));
    // Two signals for the optimistic changes and two for the rollbacks.
    QVERIFY(changed.size() >= 4);
  }

  void recordUseCountsAndMovesToTheFront() {
    ShellFixture f;
    auto& t = ToolboxStore::instance();
    QVERIFY(load(t).ok());
    t.recordUse(QStringLiteral("uuid"));
    t.recordUse(QStringLiteral("md5"));
    t.recordUse(QStringLiteral("uuid"));
    // The third use raises uuid's count to 2 and moves it ahead of md5 without adding a second
    // entry.
    QCOMPARE(t.recents(), (QList<RecentUse>{{"uuid", 2}, {"md5", 1}}));  // in memory at once
    // Polls the table because recordUse takes no callback. While the row is missing, at(0) yields
    // an undefined value that converts to 0, so early rounds simply fail to match and are
    // repeated.
    QTRY_COMPARE(f.rows(QStringLiteral("SELECT use_count FROM tool_usage WHERE tool_id = 'uuid'"))
                     .at(0).toObject().value("use_count").toInteger(), 2);
  }

  void recentsAreCappedAtTenAndTheTableKeepsAll() {
    ShellFixture f;
    auto& t = ToolboxStore::instance();
    QVERIFY(load(t).ok());
    // One more than the cap, used in this order, so "timestamp" is the oldest and the one that
    // must drop out of the list.
    const QStringList eleven = {"timestamp", "color", "binary", "markdown-html", "html-escape", "url-path",
                                "variable-name", "json-format", "sql-format", "xml-format", "css-format"};
    for (const QString& id : eleven) t.recordUse(id);
    QCOMPARE(t.recents().size(), 10);
    QCOMPARE(t.recents().first().toolId, QStringLiteral("css-format"));
    QVERIFY(!recentIds().contains(QStringLiteral("timestamp")));
    QTRY_COMPARE(f.rows(QStringLiteral("SELECT tool_id FROM tool_usage")).size(), 11);
    // Give every row its own time so that the next start's order is defined.
    for (int i = 0; i < eleven.size(); ++i) {
      // The index becomes zero-padded seconds: 10:00:00 for "timestamp" up to 10:00:10 for
      // "css-format". Sorted newest first and cut at ten, the list runs from "css-format" down to
      // "color" at 10:00:01.
      f.sql(QStringLiteral("UPDATE tool_usage SET last_used_at = $1 WHERE tool_id = $2"),
            {QStringLiteral("2024-01-01 10:00:%1").arg(i, 2, 10, QLatin1Char('0')), eleven.at(i)});
    }
    ShellFixture::resetStores();
    QVERIFY(load(t).ok());
    QCOMPARE(t.recents().size(), 10);
    QCOMPARE(t.recents().first().toolId, QStringLiteral("css-format"));
    QCOMPARE(t.recents().last().toolId, QStringLiteral("color"));
  }

  void recordUseNeverFailsAndLoadReplacesRecents() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ('cron', 4)"));
    auto& t = ToolboxStore::instance();
    // A use before load: in memory at once; the load then brings what the table holds.
    t.recordUse(QStringLiteral("uuid"));
    QCOMPARE(recentIds(), QStringList{"uuid"});
    // The write has landed (it never answers the caller, so watch the table).
    QTRY_COMPARE(f.rows(QStringLiteral("SELECT tool_id FROM tool_usage WHERE tool_id = 'uuid'")).size(), 1);
    // Loading only after the write has landed makes the result certain: the table then holds both
    // cron and uuid, so two entries come back. An earlier load could have missed uuid.
    QVERIFY(load(t).ok());
    QCOMPARE(t.recents().size(), 2);
    QVERIFY(recentIds().contains(QStringLiteral("cron")));

    // A failing write is swallowed: the in-memory list keeps the change.
    f.sql(QStringLiteral("DROP TABLE tool_usage"));
    t.recordUse(QStringLiteral("md5"));
    // Gives the failing write time to come back, so that a rollback, if there were one, would have
    // happened before the check.
    qb::testing::settle();
    QCOMPARE(recentIds().first(), QStringLiteral("md5"));
  }

  void clearHistoryEmptiesRecentsOnlyAfterTheDatabase() {
    ShellFixture f;
    f.sql(QStringLiteral("INSERT INTO tool_usage (tool_id, use_count) VALUES ('cron', 4)"));
    f.sql(QStringLiteral("INSERT INTO favorites (tool_id) VALUES ('uuid')"));
    auto& t = ToolboxStore::instance();
    QVERIFY(load(t).ok());
    // Clearing the history covers only tool usage; the favourite inserted above must survive it.
    QVERIFY(awaitStatus([&](qb::stores::Done d) { t.clearHistory(d); }).ok());
    QVERIFY(t.recents().isEmpty());
    QCOMPARE(f.rows(QStringLiteral("SELECT * FROM tool_usage")).size(), 0);
    QCOMPARE(t.favoriteIds(), QStringList{"uuid"});

    t.recordUse(QStringLiteral("md5"));
    // Lets the use of md5 be written before its table is dropped, so that clearHistory is the
    // operation that fails.
    qb::testing::settle();
    f.sql(QStringLiteral("DROP TABLE tool_usage"));
    // The list is emptied only after the delete has succeeded, so a failure leaves md5 in place
    // and the display still matches an uncleared history.
    const Status failed = awaitStatus([&](qb::stores::Done d) { t.clearHistory(d); });
    QVERIFY(!failed.ok());
    QCOMPARE(recentIds(), QStringList{"md5"});  // unchanged
  }

  // ----- shared connection and start-up failures --------------------------------------------------

  void modifiedMigrationShowsTheErrorAndRetryRunsAgain() {
    // The folder is created outside the fixture so that a separate Database can prepare the file
    // first. Sharing it keeps the directory alive for all of its users.
    auto folder = std::make_shared<QTemporaryDir>();
    const QString table = QString::fromLatin1(qb::host::Database::migrationTable());
    {
      // Another "process" created the database, then its recorded checksum was changed.
      qb::host::Database earlier(folder->path(), {{QStringLiteral("sqlite:app.db"), qb::host::appMigrations()}});
      // This first load applies the migrations and records their checksums. The inner scope then
      // destroys this Database before the fixture opens the same file.
      QVERIFY(!earlier.load(QStringLiteral("sqlite:app.db")).failed);
      QVERIFY(!earlier.execute(QStringLiteral("sqlite:app.db"),
                               QStringLiteral("UPDATE %1 SET checksum = zeroblob(48) WHERE version = 1").arg(table), {})
                   .failed);
    }
    ShellFixture f(folder);
    // Start-up ends in the error phase here, and startUp() still returns true because the phase
    // has left Initializing.
    QVERIFY(f.startUp());
    auto& app = AppStore::instance();
    QCOMPARE(app.phaseName(), QStringLiteral("error"));
    QVERIFY(app.startupError());
    QCOMPARE(app.startupError()->scope, QStringLiteral("database"));
    QCOMPARE(app.startupError()->message, QStringLiteral("migration 1 was previously applied but has been modified"));
    QVERIFY(!SettingsStore::instance().loaded());

    // The failed load stays cached: every store call fails with it until the reset.
    const Status cached = awaitStatus([](qb::stores::Done d) { ToolboxStore::instance().load(d); });
    QCOMPARE(cached.error().message, app.startupError()->message);

    // Retry with the record still wrong: the whole sequence runs again and fails the same way.
    app.retry();
    // retry() must set the phase before it returns. If it were still "error" at this point, the
    // wait below would end at once without seeing the new run.
    QCOMPARE(app.phaseName(), QStringLiteral("initializing"));
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(app.phaseName(), QStringLiteral("error"));

    // Remove the record by hand (the migration then runs again and records itself): Retry reaches
    // "ready" on a fresh connection.
    {
      // Opened with no migrations at all, so loading does not compare any checksums and succeeds
      // on a file the application itself refuses.
      qb::host::Database repair(folder->path(), {});
      QVERIFY(!repair.load(QStringLiteral("sqlite:app.db")).failed);
      QVERIFY(!repair.execute(QStringLiteral("sqlite:app.db"), QStringLiteral("DELETE FROM %1").arg(table), {}).failed);
    }
    // A successful retry has to replace the cached failure, clear startupError() and load both
    // stores, which the checks below cover one by one.
    app.retry();
    QVERIFY(ShellFixture::waitForPhaseOtherThanInitializing());
    QCOMPARE(app.phaseName(), QStringLiteral("ready"));
    QVERIFY(!app.startupError());
    QVERIFY(SettingsStore::instance().loaded());
    QVERIFY(ToolboxStore::instance().loaded());
  }

  void sharedConnectionIsLoadedOnce() {
    ShellFixture f;
    int answers = 0;
    QString first, second;
    // Both requests are made before either is answered, and each callback must still run. The
    // callbacks write to locals of this test, so it has to wait for both answers before it
    // returns.
    qb::stores::database([&](const qb::stores::Result<qb::stores::Database>& db) {
      ++answers;
      first = db.value().connection();
    });
    qb::stores::database([&](const qb::stores::Result<qb::stores::Database>& db) {
      ++answers;
      second = db.value().connection();
    });
    QTRY_COMPARE(answers, 2);
    QCOMPARE(first, QStringLiteral("sqlite:app.db"));
    QCOMPARE(second, first);
  }

  // Goes through the kinds of failure that are turned into a record: plain text, a JSON value and
  // a C++ exception.
  void errorRecordsFromFailures() {
    using qb::stores::makeErrorRecord;
    QCOMPARE(makeErrorRecord("database", QStringLiteral("boom")).message, QStringLiteral("boom"));
    QCOMPARE(makeErrorRecord("x", QJsonValue(QJsonObject{{"message", "m"}})).message, QStringLiteral("m"));
    // A null "message" counts as missing and gives the fallback text, whereas the number 42 below
    // is converted to "42".
    QCOMPARE(makeErrorRecord("x", QJsonValue(QJsonObject{{"message", QJsonValue::Null}})).message,
             QStringLiteral("unknown error"));
    QCOMPARE(makeErrorRecord("x", QJsonValue(QJsonObject{{"message", 42}})).message, QStringLiteral("42"));
    // Without a "message" field there is nothing to show, so an object with only a code ends in
    // the fallback, as does a JSON value that is not an object.
    QCOMPARE(makeErrorRecord("x", QJsonValue(QJsonObject{{"code", 1}})).message, QStringLiteral("unknown error"));
    QCOMPARE(makeErrorRecord("x", QJsonValue(7)).message, QStringLiteral("unknown error"));
    QCOMPARE(makeErrorRecord("x", std::runtime_error("bad")).message, QStringLiteral("bad"));
  }
};

QTEST_GUILESS_MAIN(StoresTest)
#include "stores_test.moc"
