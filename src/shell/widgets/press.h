#pragma once
// One way to act on a press of a checkable button, whatever pressed it. A mouse click or the space
// key emits toggled() and then clicked(); an accessibility client's toggle action (AT-SPI "toggle")
// emits only toggled(). So a checkable button is wired to toggled(), and code that sets its checked
// state to mirror a model does so through setCheckedQuietly(), which sends no toggled().

#include <QAbstractButton>
#include <QObject>
#include <QSignalBlocker>

#include <utility>

namespace qb::widgets {

// Runs `slot` (taking no argument) on every press of `button` by the user or an assistive client.
template <typename Slot>
QMetaObject::Connection onPressed(QAbstractButton* button, const QObject* context, Slot&& slot) {
  if (button->isCheckable()) {
    return QObject::connect(button, &QAbstractButton::toggled, context, [slot = std::forward<Slot>(slot)](bool) { slot(); });
  }
  return QObject::connect(button, &QAbstractButton::clicked, context, std::forward<Slot>(slot));
}

// Sets the checked state without a toggled() signal (the accessible state change is still sent).
inline void setCheckedQuietly(QAbstractButton* button, bool checked) {
  const QSignalBlocker quiet(button);
  button->setChecked(checked);
}

}  // namespace qb::widgets
