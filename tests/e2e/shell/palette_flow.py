#!/usr/bin/python3
"""Reaching a tool with the keyboard alone, in the real program under Xvfb + openbox: Ctrl+K opens the
command palette (found on the accessibility bus by its name), typing "jf" and Enter open the JSON
formatter, whose use is recorded; in English and in Japanese.

    palette_flow.py --program quillbench
"""

import argparse
import json
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
from desktop import (Program, check, ensure_window_manager, find_in, finish, start_accessibility_bus,  # noqa: E402
                     wait_until, xdotool)

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALES = os.path.join(HERE, "..", "..", "..", "src", "shell", "locales")


def catalogue(code):
    with open(os.path.join(LOCALES, code + ".json"), encoding="utf-8") as f:
        return json.load(f)


def uses(program, tool_id):
    try:
        with sqlite3.connect(program.database()) as db:
            row = db.execute("SELECT use_count FROM tool_usage WHERE tool_id = ?", (tool_id,)).fetchone()
            return row[0] if row else 0
    except sqlite3.Error:
        return 0


def flow(binary, language, code):
    texts = catalogue(code)
    with tempfile.TemporaryDirectory() as home:
        program = Program(binary, env_extra={"LANGUAGE": language, "LANG": "C.UTF-8"}, data_home=home)
        try:
            # Ready once the side menu's search box is on the bus with this language's placeholder.
            ready = wait_until(lambda: find_in(program.app, name=texts["app"]["searchTools"]), 15)
            check(bool(ready), "%s: the window is ready" % code)
            xdotool("windowactivate", "--sync", program.window)

            # The window's shortcuts work once start-up is done (the database loaded), which may
            # come a little after the menu is on the bus: press again until the palette is there.
            def press_for_palette():
                found = find_in(program.app, name=texts["app"]["palette"])
                if not found:
                    xdotool("key", "--clearmodifiers", "ctrl+k")
                return found

            palette = wait_until(press_for_palette, 5, 0.3)
            check(bool(palette), "%s: Ctrl+K shows the palette, named %r" % (code, texts["app"]["palette"]))
            xdotool("type", "--delay", "60", "jf")
            xdotool("key", "Return")
            want = texts["tools"]["json-format"]["title"] + " \u00b7 Quillbench"
            got = wait_until(lambda: xdotool("getwindowname", program.window) == want, 5)
            check(got, "%s: Enter opened %r" % (code, want))
            check(wait_until(lambda: uses(program, "json-format") == 1, 5), "%s: the use is recorded" % code)
        finally:
            program.quit()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    wm = ensure_window_manager()
    start_accessibility_bus()
    try:
        flow(args.program, "en", "en-US")
        flow(args.program, "ja", "ja-JP")
    finally:
        if wm:
            wm.terminate()
    finish()


if __name__ == "__main__":
    main()
