// Hot keys on X11, through xcb on the connection Qt already has.
//
// Grabbing: the key's keycode comes from the server's keyboard mapping, the Alt, Super and Num Lock
// bits from its modifier mapping (they differ between layouts). X matches a grab's modifiers
// exactly, so the combination is grabbed on the root window four times: plain, with Caps Lock, with
// Num Lock and with both. Each grab is checked (an unchecked grab that another client already holds
// fails silently); if any of the four is refused, all four are given up again, so a refusal leaves
// nothing behind.
//
// Pressing: a native event filter sees the KeyPress that the grab routes to us. Releasing: key
// releases are unreliable (auto-repeat sends fake release/press pairs, and the real release carries
// whatever modifiers are still down), so on a press a short-lived watcher thread polls the key map
// every 50 ms until the main key is up. xcb connections are thread-safe, so the watcher may query
// the server while Qt reads events on its own thread.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QThread>

#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "host/platform/hotkey.h"

namespace qb::platform {
namespace {

using namespace std::chrono_literals;
constexpr auto kReleasePoll = 50ms;
// A press at most this long after the key's release is auto-repeat: no hand is that fast.
constexpr xcb_timestamp_t kRepeatSlackMs = 2;

// X keysyms of the keys the accelerator names (Latin-1 keysyms equal their character codes).
xcb_keysym_t keysymFor(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return xcb_keysym_t(key - Qt::Key_A + 'a');
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return xcb_keysym_t(0xffbe + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Space: return 0x0020;
    case Qt::Key_Return: return 0xff0d;
    case Qt::Key_Tab: return 0xff09;
    case Qt::Key_Escape: return 0xff1b;
    case Qt::Key_Backspace: return 0xff08;
    case Qt::Key_Delete: return 0xffff;
    case Qt::Key_Insert: return 0xff63;
    case Qt::Key_Home: return 0xff50;
    case Qt::Key_End: return 0xff57;
    case Qt::Key_PageUp: return 0xff55;
    case Qt::Key_PageDown: return 0xff56;
    case Qt::Key_Left: return 0xff51;
    case Qt::Key_Up: return 0xff52;
    case Qt::Key_Right: return 0xff53;
    case Qt::Key_Down: return 0xff54;
    default: break;
  }
  if (key > 0x20 && key < 0x7f) return xcb_keysym_t(key);  // digits and plain punctuation
  return 0;
}

constexpr xcb_keysym_t kNumLock = 0xff7f, kAltL = 0xffe9, kAltR = 0xffea, kSuperL = 0xffeb,
                       kSuperR = 0xffec;

// The server's keyboard and modifier mappings, read once per grab (the layout may have changed).
struct KeyboardMap {
  xcb_keycode_t minKeycode = 0;
  int perKeycode = 0;
  std::vector<xcb_keysym_t> keysyms;
  std::vector<std::vector<xcb_keycode_t>> modifierKeys;  // 8 rows: Shift, Lock, Control, Mod1..Mod5

  static KeyboardMap read(xcb_connection_t* c) {
    KeyboardMap map;
    const xcb_setup_t* setup = xcb_get_setup(c);
    map.minKeycode = setup->min_keycode;
    const auto count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    auto kc = xcb_get_keyboard_mapping(c, setup->min_keycode, count);
    auto mc = xcb_get_modifier_mapping(c);
    if (auto* r = xcb_get_keyboard_mapping_reply(c, kc, nullptr)) {
      map.perKeycode = r->keysyms_per_keycode;
      const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(r);
      map.keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(r));
      std::free(r);
    }
    if (auto* r = xcb_get_modifier_mapping_reply(c, mc, nullptr)) {
      const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(r);
      const int per = r->keycodes_per_modifier;
      for (int m = 0; m < 8; ++m) map.modifierKeys.emplace_back(codes + m * per, codes + (m + 1) * per);
      std::free(r);
    }
    return map;
  }

  // The first keycode carrying the keysym, unshifted levels first.
  xcb_keycode_t keycodeOf(xcb_keysym_t sym) const {
    if (perKeycode <= 0) return 0;
    const std::size_t codes = keysyms.size() / std::size_t(perKeycode);
    for (int level = 0; level < perKeycode; ++level)
      for (std::size_t i = 0; i < codes; ++i)
        if (keysyms[i * std::size_t(perKeycode) + std::size_t(level)] == sym)
          return xcb_keycode_t(minKeycode + i);
    return 0;
  }

  // The modifier bit (Mod1..Mod5 and the rest) whose keys include a key carrying one of the keysyms.
  uint16_t maskOf(std::initializer_list<xcb_keysym_t> syms) const {
    for (std::size_t m = 0; m < modifierKeys.size(); ++m)
      for (xcb_keycode_t code : modifierKeys[m]) {
        if (code == 0) continue;
        for (xcb_keysym_t sym : syms)
          if (keycodeHas(code, sym)) return uint16_t(1u << m);
      }
    return 0;
  }

  bool keycodeHas(xcb_keycode_t code, xcb_keysym_t sym) const {
    if (code < minKeycode || perKeycode <= 0) return false;
    const std::size_t base = std::size_t(code - minKeycode) * std::size_t(perKeycode);
    for (int level = 0; level < perKeycode; ++level)
      if (base + std::size_t(level) < keysyms.size() && keysyms[base + std::size_t(level)] == sym) return true;
    return false;
  }
};

// Polls one key until it is up, then reports the release, unless stopped first.
class ReleaseWatcher {
 public:
  ReleaseWatcher(xcb_connection_t* c, xcb_keycode_t keycode, std::function<void()> released)
      : thread_([this, c, keycode, released = std::move(released)] {
          for (;;) {
            {
              std::unique_lock lock(mutex_);
              if (wake_.wait_for(lock, kReleasePoll, [this] { return stop_; })) return;
            }
            if (!keyDown(c, keycode)) break;
          }
          // Holding the lock while reporting lets stop() promise that no report follows it.
          std::lock_guard lock(mutex_);
          if (stop_) return;
          done_ = true;
          released();
        }) {}

  ~ReleaseWatcher() { stop(); }

  // Stops polling without a report; waits for the thread (at most one round trip to the server).
  void stop() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }

  bool done() const { return done_; }

 private:
  static bool keyDown(xcb_connection_t* c, xcb_keycode_t keycode) {
    auto* reply = xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr);
    if (!reply) return false;  // the connection broke: nothing can be held any more
    const bool down = (reply->keys[keycode / 8] & (1u << (keycode % 8))) != 0;
    std::free(reply);
    return down;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::atomic<bool> done_{false};
  std::thread thread_;  // last: starts after the members it uses exist
};

class X11Hotkeys final : public Hotkeys, public QAbstractNativeEventFilter {
 public:
  explicit X11Hotkeys(Listener listener) : listener_(std::move(listener)) {}

  ~X11Hotkeys() override {
    releaseAll();
    grabs_.clear();  // joins any watcher still running, even when the connection is already gone
  }

  QString grab(int id, const Accelerator& acc) override {
    if (!connect()) return unavailable_;
    if (grabs_.count(id)) return QStringLiteral("%1 is already registered").arg(acc.text);

    const KeyboardMap map = KeyboardMap::read(c_);
    const xcb_keysym_t sym = keysymFor(acc.key);
    const xcb_keycode_t keycode = sym ? map.keycodeOf(sym) : 0;
    if (keycode == 0) return QStringLiteral("the keyboard has no key for %1").arg(acc.text);

    uint16_t altMask = map.maskOf({kAltL, kAltR});
    uint16_t superMask = map.maskOf({kSuperL, kSuperR});
    if (altMask == 0) altMask = XCB_MOD_MASK_1;
    if (superMask == 0) superMask = XCB_MOD_MASK_4;
    uint16_t mods = 0;
    if (acc.modifiers & kCtrl) mods |= XCB_MOD_MASK_CONTROL;
    if (acc.modifiers & kShift) mods |= XCB_MOD_MASK_SHIFT;
    if (acc.modifiers & kAlt) mods |= altMask;
    if (acc.modifiers & kSuper) mods |= superMask;
    const uint16_t numLock = map.maskOf({kNumLock});

    for (const auto& [otherId, other] : grabs_)
      if (other.keycode == keycode && other.mods == mods)
        return QStringLiteral("%1 is already registered").arg(acc.text);

    Grab g{keycode, mods, lockVariants(numLock), nullptr, false, 0};
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t extra : g.variants)
      cookies.push_back(xcb_grab_key_checked(c_, 0, root_, uint16_t(mods | extra), keycode,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    int refused = 0, firstError = 0;
    for (auto cookie : cookies) {
      if (xcb_generic_error_t* error = xcb_request_check(c_, cookie)) {
        if (refused++ == 0) firstError = error->error_code;
        std::free(error);
      }
    }
    if (refused > 0) {
      ungrabKeys(g);
      if (firstError == XCB_ACCESS) return QStringLiteral("%1 is already taken by another program").arg(acc.text);
      return QStringLiteral("the X server refused %1 (error %2)").arg(acc.text).arg(firstError);
    }
    grabs_.emplace(id, std::move(g));
    return {};
  }

  QString ungrab(int id) override {
    auto it = grabs_.find(id);
    if (it == grabs_.end()) return {};
    if (it->second.watcher) it->second.watcher->stop();
    const Grab g = std::move(it->second);
    grabs_.erase(it);
    std::vector<xcb_void_cookie_t> cookies;
    for (uint16_t extra : g.variants)
      cookies.push_back(xcb_ungrab_key_checked(c_, g.keycode, root_, uint16_t(g.mods | extra)));
    int refused = 0, code = 0;
    for (auto cookie : cookies) {
      if (xcb_generic_error_t* error = xcb_request_check(c_, cookie)) {
        if (refused++ == 0) code = error->error_code;
        std::free(error);
      }
    }
    if (refused > 0) return QStringLiteral("the X server did not give the shortcut up (error %1)").arg(code);
    return {};
  }

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    const auto type = event->response_type & ~0x80;
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
    auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);  // a release has the same layout
    if (key->event != root_) return false;
    for (auto& [id, g] : grabs_) {
      if (key->detail != g.keycode) continue;
      if (type == XCB_KEY_RELEASE) {
        g.lastRelease = key->time;
        g.releasedSincePress = true;
        continue;
      }
      if (!g.matches(key->state)) continue;
      // Auto-repeat sends a release and a press of the held key with the same time stamp (give or
      // take the server's clock tick between the two). Such a press is never a new one, even when
      // it reaches us after the watcher has already seen the key go up (this thread lags behind the
      // server when busy).
      const bool sawRelease = g.releasedSincePress;
      const bool repeat = sawRelease && key->time - g.lastRelease <= kRepeatSlackMs;
      g.releasedSincePress = false;
      if (repeat) break;
      if (g.watcher && !g.watcher->done()) {
        if (!sawRelease) break;  // not a new press without a release in between
        // A new press that came before the watcher's next poll (the key went up and down again in
        // between): close the previous press first.
        g.watcher->stop();
        if (!g.watcher->done()) listener_(id, HotkeyState::Released);
      }
      g.watcher.reset();  // joins the finished thread of the last press
      listener_(id, HotkeyState::Pressed);
      const int pressedId = id;
      g.watcher = std::make_unique<ReleaseWatcher>(
          c_, g.keycode, [this, pressedId] { listener_(pressedId, HotkeyState::Released); });
      break;
    }
    // Not swallowed: Qt takes its X user time from key events, which lets the window that the
    // shortcut shows take the focus; Qt has no window of its own at the root and drops it.
    return false;
  }

 private:
  struct Grab {
    xcb_keycode_t keycode;
    uint16_t mods;
    std::vector<uint16_t> variants;  // lock combinations grabbed in addition to `mods`
    std::unique_ptr<ReleaseWatcher> watcher;
    bool releasedSincePress = false;  // a KeyRelease of the key came after the last Pressed
    xcb_timestamp_t lastRelease = 0;

    bool matches(uint16_t state) const {
      for (uint16_t extra : variants)
        if (state == uint16_t(mods | extra)) return true;
      return false;
    }
  };

  static std::vector<uint16_t> lockVariants(uint16_t numLock) {
    std::vector<uint16_t> v{0, XCB_MOD_MASK_LOCK};
    if (numLock != 0 && numLock != XCB_MOD_MASK_LOCK) {
      v.push_back(numLock);
      v.push_back(uint16_t(numLock | XCB_MOD_MASK_LOCK));
    }
    return v;
  }

  void ungrabKeys(const Grab& g) {
    for (uint16_t extra : g.variants) xcb_ungrab_key(c_, g.keycode, root_, uint16_t(g.mods | extra));
    xcb_flush(c_);
  }

  // Finds Qt's X connection on first use (the layer may be made before the application).
  bool connect() {
    if (c_) return true;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) {
      unavailable_ = QStringLiteral("global shortcuts need a running graphical session");
      return false;
    }
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
      unavailable_ = QStringLiteral("global shortcuts are not available under Wayland");
      return false;
    }
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c)) {
      unavailable_ = QStringLiteral("global shortcuts need an X11 display (the window system is \"%1\")")
                         .arg(platform);
      return false;
    }
    c_ = c;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    app->installNativeEventFilter(this);
    // The connection closes with the application: give everything up while it is still open.
    quitGuard_ = std::make_unique<QObject>();
    QObject::connect(app, &QCoreApplication::aboutToQuit, quitGuard_.get(), [this] { releaseAll(); });
    return true;
  }

  void releaseAll() {
    if (!c_ || !QCoreApplication::instance()) return;
    for (auto& [id, g] : grabs_) {
      if (g.watcher) g.watcher->stop();
      ungrabKeys(g);
    }
    grabs_.clear();
  }

  Listener listener_;
  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = 0;
  QString unavailable_;
  std::map<int, Grab> grabs_;
  std::unique_ptr<QObject> quitGuard_;  // scopes the aboutToQuit connection to this object
};

}  // namespace

std::unique_ptr<Hotkeys> makeHotkeys(Hotkeys::Listener listener) {
  return std::make_unique<X11Hotkeys>(std::move(listener));
}

}  // namespace qb::platform
