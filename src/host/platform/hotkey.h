#pragma once
// System-wide hot keys, one implementation per platform (X11 through xcb on Linux). The layer knows
// nothing of the bridge: it grabs and releases combinations under ids the caller chooses and reports
// presses and releases to one listener.
//
// Contract:
//  - grab() and ungrab() are called on the application's main thread, after the QGuiApplication exists.
//  - grab() is synchronous and all-or-nothing: on failure nothing of the combination stays grabbed.
//  - For every physical press the listener gets Pressed (on the main thread) and then, once the key
//    is up again, Released (on a short-lived watcher thread). Auto-repeat adds nothing. After ungrab()
//    of an id, or the layer's destruction, the listener hears nothing more about that id.

#include <QString>

#include <functional>
#include <memory>

#include "host/platform/accelerator.h"

namespace qb::platform {

enum class HotkeyState { Pressed, Released };

class Hotkeys {
 public:
  using Listener = std::function<void(int id, HotkeyState state)>;

  virtual ~Hotkeys() = default;

  // Empty on success, otherwise why the system refused (e.g. another program holds the combination).
  // Grabbing a combination that an id of this process already holds fails too.
  virtual QString grab(int id, const Accelerator& accelerator) = 0;
  // Empty on success (also for an id that holds nothing), otherwise why the system refused.
  virtual QString ungrab(int id) = 0;
};

// The layer of this platform. Never null: where hot keys cannot work (Wayland, no X connection) every
// grab() fails with a text that says why.
std::unique_ptr<Hotkeys> makeHotkeys(Hotkeys::Listener listener);

}  // namespace qb::platform
