"""Driving the real program as a user would, on the X display and private session bus the test runs
on: windows through xdotool / xwininfo / xprop, widgets through the accessibility bus (AT-SPI),
the stored settings straight from the program's SQLite file.

Run with Debian's /usr/bin/python3 (it has the gi bindings), inside dbus-run-session, with DISPLAY
set (isolated.sh --x11 does that).
"""

import os
import sqlite3
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# The interface getters (get_text_iface ...) are marked deprecated in this binding; they are the
# ones that work with Debian 12's at-spi2-core.
warnings.filterwarnings("ignore", category=DeprecationWarning)

failures = []


def ok(text):
    print("ok:", text, flush=True)


def bad(text):
    print("FAIL:", text, flush=True)
    failures.append(text)


def check(condition, text):
    (ok if condition else bad)(text)
    return condition


def wait_until(predicate, timeout=5.0, step=0.05):
    """The predicate's first true value within the timeout, else its last (false) value."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value or time.monotonic() >= end:
            return value
        time.sleep(step)


def run(*args, check_status=False, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if check_status and result.returncode != 0:
        raise RuntimeError("%s: %s" % (" ".join(args), result.stderr.strip()))
    return result


def xdotool(*args):
    return run("xdotool", *args).stdout.strip()


# --- the desktop session -------------------------------------------------------------------------


def ensure_window_manager():
    """Starts openbox when the display has no window manager; returns its process or None."""
    def has_wm():
        return "window id" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout
    if has_wm():
        return None
    wm = subprocess.Popen(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if not wait_until(has_wm, 10):
        raise RuntimeError("openbox did not start")
    return wm


def start_accessibility_bus():
    """Asking the session bus for the accessibility bus starts the AT-SPI services."""
    run("dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
        "org.a11y.Bus.GetAddress", check_status=True)


class Portal:
    """The stand-in settings portal (qb_fake_portal) on the session bus."""

    def __init__(self, binary, scheme=0):
        self.process = subprocess.Popen([binary, "--scheme", str(scheme)], stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise RuntimeError("the stand-in portal did not start")

    def set_scheme(self, scheme):
        run("dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.portal.Desktop",
            "/org/freedesktop/portal/desktop", "org.freedesktop.portal.Settings.SetColorScheme",
            "uint32:%d" % scheme, check_status=True)

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


class Holder:
    """Another X client holding a key combination (qb_xgrab) until stopped."""

    ALT_SHIFT = 9  # X modifier masks: Shift 1, Lock 2, Mod1 (Alt) 8, Mod2 (Num Lock) 16

    def __init__(self, binary, letter, masks=None):
        masks = masks or [9, 11, 25, 27]  # Alt+Shift with every Caps/Num Lock variant
        self.process = subprocess.Popen([binary, letter] + [str(m) for m in masks],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.answer = self.process.stdout.readline().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait(5)


def other_client_can_grab(xgrab, letter):
    """Whether another program could take Alt+<Shift>+letter now (that is: we do not hold it)."""
    probe = Holder(xgrab, letter)
    probe.stop()
    return probe.answer == "grabbed"


# --- the program ---------------------------------------------------------------------------------


class Program:
    """One run of quillbench: its process, its main window and its accessible application."""

    def __init__(self, binary, env_extra=None, data_home=None):
        env = dict(os.environ)
        env.pop("AT_SPI_BUS_ADDRESS", None)  # Qt connects but never registers when it is set
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        if data_home:
            env["XDG_DATA_HOME"] = data_home
        env.update(env_extra or {})
        self.data_home = env.get("XDG_DATA_HOME")
        self.err = open(os.path.join(os.environ.get("QB_TEST_ROOT", "/tmp"), "program.err"), "a+")
        self.process = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=self.err)
        self.window = wait_until(self._find_window, 15)
        if not self.window:
            raise RuntimeError("the program showed no window")
        self.app = wait_until(self._find_app, 15)
        if not self.app:
            raise RuntimeError("the program did not appear on the accessibility bus")

    def _find_window(self):
        ids = xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), "--name", "Quillbench")
        return ids.split()[0] if ids else None

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except gi.repository.GLib.Error:
                continue
        return None

    def running(self):
        return self.process.poll() is None

    # Window state as the X server and the window manager see it.
    def mapped(self):
        return "IsViewable" in run("xwininfo", "-id", self.window).stdout

    def minimised(self):
        return "_NET_WM_STATE_HIDDEN" in run("xprop", "-id", self.window, "_NET_WM_STATE").stdout

    def iconic(self):
        """Minimised: unmapped by the window manager but still managed (WM_STATE Iconic)."""
        return "Iconic" in run("xprop", "-id", self.window, "WM_STATE").stdout

    def hidden(self):
        """Hidden by the program: unmapped and withdrawn, not merely minimised."""
        return not self.mapped() and not self.iconic()

    def active(self):
        return xdotool("getactivewindow") == str(int(self.window))

    def shown_restored_focused(self):
        return self.mapped() and not self.minimised() and self.active()

    def database(self):
        return os.path.join(self.data_home, "com.wendmark.quillbench", "app.db")

    def settings(self):
        path = self.database()
        if not os.path.exists(path):
            return {}
        with sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5) as db:
            return dict(db.execute("SELECT key, value FROM app_settings").fetchall())

    def brightness(self):
        """Mean brightness (0..255) of the window's content, from a screenshot."""
        shot = subprocess.run(["import", "-window", self.window, "-colorspace", "Gray", "-resize",
                               "64x64!", "-depth", "8", "gray:-"], capture_output=True)
        data = shot.stdout
        return sum(data) / len(data) if data else -1

    def quit(self):
        """Closes the window as a user would (the program ends with it)."""
        if not self.mapped():
            raise RuntimeError("quit() needs the window shown")
        xdotool("windowactivate", "--sync", self.window)
        xdotool("key", "--clearmodifiers", "alt+F4")
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            bad("the program did not end when its window was closed")
            self.kill()

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait(5)

    # Widgets through the accessibility bus.
    # Each look-up walks the tree at about 1 ms per node: give a `root` (a part of the window found
    # once) where the caller knows where to look.
    def find(self, name=None, role=None, description=None, timeout=5.0, showing=True, root=None):
        def search():
            return find_in(root or self.app, name, role, description, showing)
        return wait_until(search, timeout, 0.1)

    def find_all(self, name=None, role=None, description=None, showing=True, root=None):
        return find_all_in(root or self.app, name, role, description, showing)

    def texts(self, root=None):
        """Every name and text on screen (or under `root`), for waiting on a message."""
        out = []
        stack = [root or self.app]
        while stack:
            node = stack.pop()
            if node is None:
                continue
            try:
                if node.get_name():
                    out.append(node.get_name())
                text = node.get_text_iface()
                if text is not None:
                    out.append(text.get_text(0, -1))
                stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
            except gi.repository.GLib.Error:
                continue
        return out


def _matches(node, name, role, description, showing):
    try:
        if role is not None and node.get_role_name() != role:
            return False
        if name is not None and node.get_name() != name:
            return False
        if description is not None and node.get_description() != description:
            return False
        if showing and not node.get_state_set().contains(Atspi.StateType.SHOWING):
            return False
        return True
    except gi.repository.GLib.Error:
        return False


def matches(node, name=None, role=None, description=None, showing=True):
    """Whether the node has the given role, name and description (those given) and is on screen."""
    return _matches(node, name, role, description, showing)


def find_all_in(root, name=None, role=None, description=None, showing=True):
    found = []
    stack = [root]
    while stack:
        node = stack.pop(0)
        if node is None:
            continue
        if node is not root and _matches(node, name, role, description, showing):
            found.append(node)
        try:
            stack.extend(node.get_child_at_index(i) for i in range(node.get_child_count()))
        except gi.repository.GLib.Error:
            continue
    return found


def find_in(root, name=None, role=None, description=None, showing=True):
    found = find_all_in(root, name, role, description, showing)
    return found[0] if found else None


def press(node):
    """The node's first action (Press / Toggle / Click), as a screen reader would trigger it."""
    action = node.get_action_iface()
    if action is None or action.get_n_actions() == 0:
        raise RuntimeError("%s has no action" % node.get_name())
    action.do_action(0)


def click(node):
    """A real mouse click at the middle of the node (list and tree items need one: their built-in
    action changes the selection without making the item current)."""
    box = node.get_extents(Atspi.CoordType.SCREEN)
    x, y = box.x + box.width // 2, box.y + box.height // 2
    # "mousemove --sync" waits for the pointer to arrive, and when it is already there it waits for
    # a motion that never comes (about 15 s): move only when it is elsewhere.
    if pointer() != (x, y):
        xdotool("mousemove", "--sync", str(x), str(y))
    xdotool("click", "1")


def pointer():
    """The pointer's position on the screen."""
    fields = dict(part.split(":", 1) for part in xdotool("getmouselocation").split() if ":" in part)
    try:
        return int(fields["x"]), int(fields["y"])
    except (KeyError, ValueError):
        return None


def checked(node):
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def text_of(node):
    return node.get_text_iface().get_text(0, -1)


def set_text(node, text):
    editable = node.get_editable_text_iface()
    editable.set_text_contents(text)


def finish():
    if failures:
        print("%d check(s) failed" % len(failures), flush=True)
        sys.exit(1)
    print("all checks passed", flush=True)
