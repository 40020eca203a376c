#pragma once
// Accelerator texts such as "Alt+Shift+D": modifiers first, then exactly one key, joined by "+",
// names case-insensitive, blanks around a name ignored. The parsed form is platform-neutral (a set
// of modifiers and a Qt key code); each platform's hot-key layer maps it to its own codes.

#include <QString>

#include <optional>

namespace qb::platform {

enum Modifier : unsigned {
  kCtrl = 1u << 0,
  kAlt = 1u << 1,
  kShift = 1u << 2,
  kSuper = 1u << 3,  // the Windows / Command key
};

struct Accelerator {
  unsigned modifiers = 0;  // Modifier bits
  int key = 0;             // a Qt::Key value (Qt::Key_D, Qt::Key_F5, Qt::Key_Comma, ...)
  QString text;            // normalised: "Ctrl+Alt+Shift+Super+<Key>" in that order, e.g. "Alt+Shift+D"

  friend bool operator==(const Accelerator&, const Accelerator&) = default;
};

struct AcceleratorParse {
  std::optional<Accelerator> accelerator;
  QString error;  // why the text is not an accelerator (set exactly when accelerator is empty)
};

// `cmdOrCtrlIsSuper`: "CmdOrCtrl" means the Command (Super) key on macOS and Ctrl elsewhere.
#if defined(Q_OS_MACOS)
inline constexpr bool kCmdOrCtrlIsSuper = true;
#else
inline constexpr bool kCmdOrCtrlIsSuper = false;
#endif

AcceleratorParse parseAccelerator(const QString& text, bool cmdOrCtrlIsSuper = kCmdOrCtrlIsSuper);

}  // namespace qb::platform
