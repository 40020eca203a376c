#!/usr/bin/python3
"""The global shortcut, the system theme and the first locale in the real program, as a user meets
them: the settings view through the accessibility bus, real key presses from xdotool while another
program's window is active, a second X client that holds a combination, the stand-in settings portal
on the private session bus, and the stored settings read back from the database file.

    shortcut_flow.py --program quillbench --portal qb_fake_portal --xgrab qb_xgrab
"""

import argparse
import os
import subprocess
import tempfile

from desktop import (Holder, Portal, Program, bad, check, checked, click, ensure_window_manager, finish,
                     ok, other_client_can_grab, press, set_text, text_of, start_accessibility_bus, wait_until,
                     xdotool)

SWITCH = "Enable shortcut to show/hide the window"
ACCELERATOR = "Accelerator"
APPLY = "Apply"
UPDATED = "Shortcut updated"
FAILED = "Registration failed, try another combination"


def hot_key():
    xdotool("key", "alt+shift+d")


def open_settings(program, label="Settings"):
    item = program.find(name=label, role="table cell") or program.find(name=label, role="push button")
    if not item:
        raise RuntimeError("no %r entry in the side menu" % label)
    click(item)
    if not program.find(name=SWITCH, role="check box", timeout=5):
        raise RuntimeError("the settings view did not open")


def saw_text(program, text, timeout=5):
    return wait_until(lambda: any(text in t for t in program.texts()), timeout, 0.1)


class OtherApp:
    """Another program's window, active while the hot key is pressed."""

    def __init__(self):
        self.process = subprocess.Popen(["xmessage", "-name", "qb-other", "another program"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # xmessage sets no _NET_WM_PID: find it by its resource name.
        ids = wait_until(lambda: xdotool("search", "--onlyvisible", "--classname", "qb-other"), 10)
        if not ids:
            raise RuntimeError("xmessage showed no window")
        self.window = ids.split()[0]

    def activate(self):
        xdotool("windowactivate", "--sync", self.window)
        return wait_until(lambda: xdotool("getactivewindow") == str(int(self.window)), 5)

    def stop(self):
        self.process.terminate()
        self.process.wait(5)


def toggling(program, other):
    """One press hides the shown window, the next shows it restored and focused."""
    check(other.activate(), "another program's window is active")
    hot_key()
    check(wait_until(program.hidden, 5), "a press in another program hides the window")
    check(program.running(), "the program keeps running with no window")
    hot_key()
    check(wait_until(program.shown_restored_focused, 5), "the next press shows it again, focused")

    xdotool("windowminimize", "--sync", program.window)
    if check(wait_until(program.iconic, 5), "minimised by the window manager"):
        hot_key()
        check(wait_until(program.hidden, 5), "a minimised window counts as shown: the first press hides it")
        hot_key()
        check(wait_until(program.shown_restored_focused, 5),
              "the second press brings it back restored and focused")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--portal", required=True)
    parser.add_argument("--xgrab", required=True)
    args = parser.parse_args()

    wm = portal = other = holder = program = None
    try:
        wm = ensure_window_manager()
        start_accessibility_bus()
        portal = Portal(args.portal, scheme=0)
        other = OtherApp()

        # --- First start: off by default, nothing stored, nothing grabbed ------------------------
        program = Program(args.program)
        open_settings(program)
        switch = program.find(name=SWITCH, role="check box")
        check(not checked(switch), "the shortcut is off on a fresh start")
        check(other_client_can_grab(args.xgrab, "d"), "nothing is registered on a fresh start")
        check(program.settings() == {}, "loading wrote nothing")

        # --- Enabling it in the settings view registers Alt+Shift+D and stores it ---------------
        press(switch)
        check(saw_text(program, UPDATED), "enabling shows \"%s\"" % UPDATED)
        check(wait_until(lambda: program.settings().get("shortcut.enabled") == "true", 5) and
              program.settings().get("shortcut.accelerator") == "Alt+Shift+D",
              "stored: shortcut.enabled=true, shortcut.accelerator=Alt+Shift+D")
        check(not other_client_can_grab(args.xgrab, "d"), "Alt+Shift+D is held by the program")

        # Pressed while typing in the program itself: it hides and comes back, and types nothing.
        search = program.find(name="Search tools…", role="text")
        click(search)
        xdotool("type", "--delay", "40", "ab")
        check(wait_until(lambda: text_of(search) == "ab", 3), "typing in the program's search field")
        hot_key()
        check(wait_until(program.hidden, 5), "the shortcut hides the active window")
        hot_key()
        check(wait_until(program.shown_restored_focused, 5), "and shows it again, focused")
        check(text_of(search) == "ab", "the shortcut typed nothing into the focused field (%r)" % text_of(search))
        set_text(search, "")

        toggling(program, other)

        # --- Changing the combination gives the old one up and takes the new one ---------------
        accelerator = program.find(name=ACCELERATOR, role="text")
        for old, new in (("d", "K"), ("k", "D")):
            set_text(accelerator, "Alt+Shift+" + new)
            press(program.find(name=APPLY, role="push button"))
            check(wait_until(lambda: program.settings().get("shortcut.accelerator") == "Alt+Shift+" + new, 5),
                  "Apply stores Alt+Shift+%s" % new)
            check(other_client_can_grab(args.xgrab, old) and
                  not other_client_can_grab(args.xgrab, new.lower()),
                  "Alt+Shift+%s is given up and Alt+Shift+%s taken" % (old.upper(), new))

        # --- A combination another program holds: refused, and neither old nor new stays -------
        holder = Holder(args.xgrab, "k")
        check(holder.answer == "grabbed", "another program holds Alt+Shift+K")
        set_text(accelerator, "Alt+Shift+K")
        press(program.find(name=APPLY, role="push button"))
        check(saw_text(program, FAILED), "Apply shows \"%s\"" % FAILED)
        check(other_client_can_grab(args.xgrab, "d"), "the old Alt+Shift+D is no longer registered")
        holder.stop()
        holder = None
        check(other_client_can_grab(args.xgrab, "k"), "nor is the new Alt+Shift+K")
        hot_key()
        wait_until(lambda: False, 0.5)
        check(program.mapped(), "pressing Alt+Shift+D does nothing now")
        stored = program.settings()
        check(stored.get("shortcut.enabled") == "true" and
              stored.get("shortcut.accelerator") == "Alt+Shift+D",
              "the stored settings keep the previous shortcut (%s)" % stored)

        # --- The stored, enabled shortcut is registered again at the next start -----------------
        program.quit()
        program = Program(args.program)
        check(wait_until(lambda: not other_client_can_grab(args.xgrab, "d"), 5),
              "the next start registers the stored Alt+Shift+D again")
        check(other.activate(), "another program's window is active")
        hot_key()
        check(wait_until(program.hidden, 5), "and it hides the window")
        hot_key()
        check(wait_until(program.shown_restored_focused, 5), "and shows it again")

        # --- A stored shortcut that another program took meanwhile is silently inactive --------
        program.quit()
        holder = Holder(args.xgrab, "d")
        check(holder.answer == "grabbed", "another program took Alt+Shift+D while Quillbench was closed")
        program = Program(args.program)
        open_settings(program)
        check(checked(program.find(name=SWITCH, role="check box")), "the settings still show the shortcut on")
        check(not any(FAILED in t for t in program.texts()), "start-up reports no failure")
        holder.stop()
        holder = None
        check(other_client_can_grab(args.xgrab, "d"), "and the program holds nothing")

        # --- Turning the switch off unregisters it and stores "false" ---------------------------
        switch = program.find(name=SWITCH, role="check box")
        check(checked(switch), "the settings view shows the shortcut on")
        press(switch)
        check(saw_text(program, UPDATED), "turning it off shows \"%s\"" % UPDATED)
        check(wait_until(lambda: program.settings().get("shortcut.enabled") == "false", 5) and
              program.settings().get("shortcut.accelerator") == "Alt+Shift+D",
              "stored: shortcut.enabled=false with the accelerator shown")
        check(other_client_can_grab(args.xgrab, "d"), "Alt+Shift+D is given up")
        hot_key()
        wait_until(lambda: False, 0.5)
        check(program.mapped(), "pressing it does nothing now")

        # --- "Follow system" follows the portal live ---------------------------------------------
        system = program.find(name="Follow system", role="radio button")
        check(system is not None and checked(system), "the theme follows the system by default")
        light = program.brightness()
        check(light > 150, "light while the portal says no preference (brightness %.0f)" % light)
        portal.set_scheme(1)
        check(wait_until(lambda: program.brightness() < 100, 5),
              "dark once the portal says dark (brightness %.0f)" % program.brightness())
        portal.set_scheme(2)
        check(wait_until(lambda: program.brightness() > 150, 5),
              "light again once it says light (brightness %.0f)" % program.brightness())
        program.quit()
        program = None

        # --- First locale from the environment, on a fresh data folder; a dark system at start ----
        portal.set_scheme(1)
        with tempfile.TemporaryDirectory() as fresh:
            program = Program(args.program, env_extra={"LANGUAGE": "es_ES:fr_CA"}, data_home=fresh)
            check(program.find(name="Paramètres") is not None,
                  "LANGUAGE=es_ES:fr_CA starts in French (fr-FR)")
            check(wait_until(lambda: program.brightness() < 100, 5),
                  "a system already dark at start gives a dark window (brightness %.0f)" % program.brightness())
            program.quit()
            program = None
    except Exception as error:  # noqa: BLE001 - any failure of the run is a failed check
        bad(str(error))
    finally:
        if holder:
            holder.stop()
        if program:
            program.kill()
        if other:
            other.stop()
        if portal:
            portal.stop()
        if wm:
            wm.terminate()
    err = os.path.join(os.environ.get("QB_TEST_ROOT", "/tmp"), "program.err")
    if os.path.exists(err) and os.path.getsize(err) > 0:
        print("program stderr:\n" + open(err).read())
    finish()


if __name__ == "__main__":
    main()
