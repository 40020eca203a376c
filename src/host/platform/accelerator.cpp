// Accelerator parsing: split at "+", trim and lower-case every piece, drop empty pieces (so that
// anything the settings validation lets through is read the same way here), then read all pieces but
// the last as modifiers and the last as the key. A bare key is refused: a system-wide grab of a
// plain letter would take that letter away from every other program.
#include "host/platform/accelerator.h"

#include <QHash>
#include <QStringList>

namespace qb::platform {
namespace {

struct KeyName {
  int key;
  QString name;  // the name in normalised texts
};

// Keys are lower-case, so callers must lower-case a word before looking it up. Both tables are
// static, which keeps the returned reference valid after the call.
const QHash<QString, unsigned>& modifierWords(bool cmdOrCtrlIsSuper) {
  static const QHash<QString, unsigned> ctrlFlavour = {
      {QStringLiteral("ctrl"), kCtrl},       {QStringLiteral("control"), kCtrl},
      {QStringLiteral("alt"), kAlt},         {QStringLiteral("option"), kAlt},
      {QStringLiteral("shift"), kShift},     {QStringLiteral("super"), kSuper},
      {QStringLiteral("meta"), kSuper},      {QStringLiteral("cmd"), kSuper},
      {QStringLiteral("command"), kSuper},   {QStringLiteral("cmdorctrl"), kCtrl},
      {QStringLiteral("commandorcontrol"), kCtrl},
  };
  // Starts as a copy of ctrlFlavour, so the two tables differ in just these two words:
  // "CmdOrCtrl+K" yields kSuper here and kCtrl there. ctrlFlavour has to be initialised first.
  static const QHash<QString, unsigned> superFlavour = [] {
    auto words = ctrlFlavour;
    words[QStringLiteral("cmdorctrl")] = kSuper;
    words[QStringLiteral("commandorcontrol")] = kSuper;
    return words;
  }();
  return cmdOrCtrlIsSuper ? superFlavour : ctrlFlavour;
}

// Maps each lower-case spelling to a Qt key and its one normalised name. The table is built on the
// first call and then shared.
const QHash<QString, KeyName>& keyNames() {
  static const QHash<QString, KeyName> names = [] {
    QHash<QString, KeyName> t;
    auto add = [&t](const QString& word, int key, const QString& name) { t.insert(word, {key, name}); };
    // Relies on Qt's letter codes being consecutive: 'd' gives Qt::Key_A + 3, which is Qt::Key_D,
    // under the name "D".
    for (char c = 'a'; c <= 'z'; ++c) {
      const QString upper(QChar::fromLatin1(char(c - 'a' + 'A')));
      add(QString(QChar::fromLatin1(c)), Qt::Key_A + (c - 'a'), upper);
    }
    for (char c = '0'; c <= '9'; ++c) {
      const QString digit(QChar::fromLatin1(c));
      add(digit, Qt::Key_0 + (c - '0'), digit);
    }
    // The word is stored in lower case and the name in upper case: "f5" maps to Qt::Key_F1 + 4,
    // shown as "F5".
    for (int n = 1; n <= 24; ++n) {
      const QString name = QStringLiteral("F%1").arg(n);
      add(name.toLower(), Qt::Key_F1 + (n - 1), name);
    }
    // The plus sign has no entry because the parser splits at it: "Ctrl++" leaves the single piece
    // "Ctrl" and fails for want of a key.
    const struct {
      const char* words;  // lower-case spellings, separated by blanks; the first-cased name follows
      int key;
      const char* name;
    } named[] = {
        {"space", Qt::Key_Space, "Space"},
        {"enter return", Qt::Key_Return, "Enter"},
        {"tab", Qt::Key_Tab, "Tab"},
        {"escape esc", Qt::Key_Escape, "Escape"},
        {"backspace", Qt::Key_Backspace, "Backspace"},
        {"delete del", Qt::Key_Delete, "Delete"},
        {"insert", Qt::Key_Insert, "Insert"},
        {"home", Qt::Key_Home, "Home"},
        {"end", Qt::Key_End, "End"},
        {"pageup", Qt::Key_PageUp, "PageUp"},
        {"pagedown", Qt::Key_PageDown, "PageDown"},
        {"up arrowup", Qt::Key_Up, "Up"},
        {"down arrowdown", Qt::Key_Down, "Down"},
        {"left arrowleft", Qt::Key_Left, "Left"},
        {"right arrowright", Qt::Key_Right, "Right"},
        {"- minus", Qt::Key_Minus, "-"},
        {"= equal", Qt::Key_Equal, "="},
        {", comma", Qt::Key_Comma, ","},
        {". period", Qt::Key_Period, "."},
        {"/ slash", Qt::Key_Slash, "/"},
        {"\\ backslash", Qt::Key_Backslash, "\\"},
        {"; semicolon", Qt::Key_Semicolon, ";"},
        {"' quote", Qt::Key_Apostrophe, "'"},
        {"` backquote", Qt::Key_QuoteLeft, "`"},
        {"[ bracketleft", Qt::Key_BracketLeft, "["},
        {"] bracketright", Qt::Key_BracketRight, "]"},
    };
    // Each spelling gets its own entry with the same key and name, so "Ctrl+Esc" and "Ctrl+Escape"
    // both normalise to "Ctrl+Escape".
    for (const auto& n : named) {
      for (const QString& word : QString::fromLatin1(n.words).split(QLatin1Char(' ')))
        add(word, n.key, QString::fromLatin1(n.name));
    }
    return t;
  }();
  return names;
}

// The two-argument arg() fills both places in one pass, so a "%2" inside the user's text is kept
// as it is and not replaced by the reason.
AcceleratorParse failure(const QString& text, const QString& why) {
  return {std::nullopt, QStringLiteral("invalid accelerator \"%1\": %2").arg(text, why)};
}

}  // namespace

AcceleratorParse parseAccelerator(const QString& text, bool cmdOrCtrlIsSuper) {
  QStringList pieces;
  for (const QString& raw : text.split(QLatin1Char('+'))) {
    const QString piece = raw.trimmed();
    if (!piece.isEmpty()) pieces << piece;
  }
  if (pieces.isEmpty()) return failure(text, QStringLiteral("no key"));

  const auto& modifiers = modifierWords(cmdOrCtrlIsSuper);
  Accelerator acc;
  // Stops before the last piece, which is the key. Modifiers are or-ed together, so their order
  // doesn't matter and a repeat such as "Ctrl+Control+K" just sets kCtrl again.
  for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
    const auto it = modifiers.constFind(pieces[i].toLower());
    if (it == modifiers.constEnd())
      return failure(text, QStringLiteral("\"%1\" is not a modifier").arg(pieces[i]));
    acc.modifiers |= it.value();
  }
  const QString last = pieces.last().toLower();
  // Tested before the key lookup, so that "Ctrl+Shift" is reported as lacking a key and not as
  // having the unknown key "Shift".
  if (modifiers.contains(last)) return failure(text, QStringLiteral("no key after the modifiers"));
  const auto key = keyNames().constFind(last);
  if (key == keyNames().constEnd())
    return failure(text, QStringLiteral("unknown key \"%1\"").arg(pieces.last()));
  // Comes after the key lookup, so a lone unknown word is reported as an unknown key, and only a
  // valid bare key such as "D" gets this message.
  if (acc.modifiers == 0) return failure(text, QStringLiteral("a global shortcut needs a modifier"));

  acc.key = key->key;
  QStringList parts;
  // The fixed order gives one text per combination: "shift + alt + d" and "Option+Shift+D" both
  // become "Alt+Shift+D". Accelerator's equality also compares the text, so it depends on this.
  if (acc.modifiers & kCtrl) parts << QStringLiteral("Ctrl");
  if (acc.modifiers & kAlt) parts << QStringLiteral("Alt");
  if (acc.modifiers & kShift) parts << QStringLiteral("Shift");
  if (acc.modifiers & kSuper) parts << QStringLiteral("Super");
  parts << key->name;
  acc.text = parts.join(QLatin1Char('+'));
  return {acc, {}};
}

}  // namespace qb::platform
