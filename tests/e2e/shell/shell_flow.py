#!/usr/bin/python3
"""The shell as a new user meets it, in the real program under Xvfb + openbox: the side menu's
search, uses recorded from the menu and from the dashboard's cards, Recents after eleven tools, the
dark theme across a restart, choosing 日本語, clearing the history, and a database whose migration
record was changed (error notice, Retry).

    shell_flow.py --program quillbench
"""

import argparse
import json
import os
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
from desktop import (Program, check, click, ensure_window_manager, finish, press, set_text,  # noqa: E402
                     start_accessibility_bus, wait_until, xdotool)

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALES = os.path.join(HERE, "..", "..", "..", "src", "shell", "locales")


def catalogue(code):
    with open(os.path.join(LOCALES, code + ".json"), encoding="utf-8") as f:
        tree = json.load(f)

    def text(key):
        node = tree
        for part in key.split("."):
            node = node[part]
        return node
    return text


EN = catalogue("en-US")
JA = catalogue("ja-JP")
MODIFIED = "migration 1 was previously applied but has been modified"


def menu_items(program):
    return [n.get_name() for n in program.find_all(role="table cell")]


def menu_item(program, name):
    return program.find(name=name, role="table cell")


def menu_search(program):
    """The side menu's search box: the left-most field named "Search tools…"."""
    boxes = [b for b in program.find_all(name=EN("app.searchTools"), role="text")]
    return min(boxes, key=lambda b: b.get_extents(0).x) if boxes else None


def card(program, title):
    return program.find(name=title, role="push button")


def go(program, name):
    item = menu_item(program, name)
    if not item:
        raise RuntimeError("no %r in the side menu" % name)
    click(item)


def saw_text(program, text, timeout=5):
    return wait_until(lambda: any(text in t for t in program.texts()), timeout, 0.1)


def rows(program, query, *args):
    with sqlite3.connect("file:%s?mode=ro" % program.database(), uri=True, timeout=5) as db:
        return db.execute(query, args).fetchall()


def window_title(program):
    return xdotool("getwindowname", program.window)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    wm = ensure_window_manager()
    start_accessibility_bus()
    try:
        menu_and_uses(args.program)
        theme_language_history(args.program)
        modified_migration(args.program)
    finally:
        if wm:
            wm.terminate()
    finish()


def menu_and_uses(binary):
    home = tempfile.mkdtemp(prefix="qb-shell-")
    program = Program(binary, data_home=home)
    try:
        check(wait_until(lambda: card(program, EN("tools.json-format.title")), 10), "the dashboard shows after start-up")
        check(os.path.exists(program.database()), "the first start created the database")
        check(window_title(program) == "Quillbench", "the window title is the product name")

        set_text(menu_search(program), "md")
        expected = [EN("app.dashboard"), EN("categories.convert"), EN("tools.markdown-html.title"),
                    EN("categories.encode"), EN("tools.md5.title"), EN("categories.docs"),
                    EN("tools.doc-markdown.title"), EN("app.settings")]
        check(wait_until(lambda: menu_items(program) == expected),
              "\"md\" leaves three expanded groups: %s" % menu_items(program))
        set_text(menu_search(program), "")

        # One use from the menu, one from the dashboard's card.
        set_text(menu_search(program), "md5")
        go(program, EN("tools.md5.title"))
        check(wait_until(lambda: window_title(program) == EN("tools.md5.title") + " \u00b7 Quillbench"),
              "the title follows the tool: %r" % window_title(program))
        go(program, EN("app.dashboard"))
        set_text(menu_search(program), "")
        press(wait_until(lambda: card(program, EN("tools.md5.title"))))
        check(wait_until(lambda: rows(program, "SELECT use_count FROM tool_usage WHERE tool_id = 'md5'") == [(2,)]),
              "menu then card recorded two uses")

        # Eleven different tools opened: Recents shows eight cards (the thirty of the categories too).
        ids = ["timestamp", "color", "binary", "markdown-html", "html-escape", "url-path", "variable-name",
               "json-format", "sql-format", "xml-format", "css-format"]
        for tool in ids:
            go(program, EN("app.dashboard"))
            press(wait_until(lambda t=tool: card(program, EN("tools.%s.title" % t))))
            wait_until(lambda t=tool: window_title(program).startswith(EN("tools.%s.title" % t)))
        go(program, EN("app.dashboard"))
        check(wait_until(lambda: saw_text(program, EN("app.recents"))), "the Recents section shows")
        cards = lambda: len([n for n in program.find_all(role="push button")
                             if n.get_description() and n.get_name() not in ("Collapse menu", "Expand menu")])
        check(wait_until(lambda: cards() == 30 + 8), "Recents shows eight cards after eleven tools (%d cards)" % cards())
        check(len(rows(program, "SELECT tool_id FROM tool_usage")) == 12, "the table keeps every tool opened")
    finally:
        program.quit()


def theme_language_history(binary):
    home = tempfile.mkdtemp(prefix="qb-shell-")
    program = Program(binary, data_home=home)
    try:
        press(wait_until(lambda: card(program, EN("tools.uuid.title")), 10))
        # The press fires a little later; the next click must not overtake it.
        wait_until(lambda: window_title(program).startswith(EN("tools.uuid.title")))
        go(program, EN("app.settings"))
        dark = wait_until(lambda: program.find(name=EN("settings.themeDark"), role="radio button"))
        light_level = program.brightness()
        press(dark)
        check(wait_until(lambda: program.settings().get("appearance.theme") == "dark"), "Dark is stored")
        check(wait_until(lambda: program.brightness() < light_level - 60), "the interface darkens at once")

        # Clear usage history asks first, then reports "Cleared".
        clear = wait_until(lambda: program.find(name=EN("settings.clearHistory"), role="push button"))
        press(clear)
        confirm = wait_until(lambda: program.find(name="Confirm", role="push button"))
        check(bool(confirm) and saw_text(program, EN("settings.clearHistoryConfirm")), "the confirmation bubble asks")
        press(confirm)
        check(saw_text(program, EN("settings.cleared")), "\"Cleared\" is shown")
        check(wait_until(lambda: rows(program, "SELECT count(*) FROM tool_usage") == [(0,)]), "the history is empty")
    finally:
        program.quit()

    program = Program(binary, data_home=home)
    try:
        wait_until(lambda: card(program, EN("tools.uuid.title")), 10)
        check(program.brightness() < 100, "the dark theme survived the restart")
        go(program, EN("app.settings"))
        box = wait_until(lambda: program.find(role="combo box"))
        click(box)
        entry = wait_until(lambda: program.find(name="日本語", role="list item"))
        if entry:
            click(entry)
        check(wait_until(lambda: menu_item(program, JA("app.dashboard"))), "日本語 switches the menu at once")
        check(saw_text(program, JA("settings.appearance")), "and the settings view")
        check(wait_until(lambda: program.settings().get("appearance.locale") == "ja-JP"), "ja-JP is stored")
    finally:
        program.quit()


def modified_migration(binary):
    home = tempfile.mkdtemp(prefix="qb-shell-")
    program = Program(binary, data_home=home)
    wait_until(lambda: card(program, EN("tools.uuid.title")), 10)
    program.quit()
    with sqlite3.connect(os.path.join(home, "com.wendmark.quillbench", "app.db")) as db:
        table = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%migration%'")][0]
        db.execute("UPDATE %s SET checksum = zeroblob(48)" % table)

    program = Program(binary, data_home=home)
    try:
        check(saw_text(program, MODIFIED, 10), "the error notice shows the migration message")
        check(saw_text(program, EN("app.initFailed")), "titled \"Initialization failed\"")
        retry = wait_until(lambda: program.find(name=EN("app.retry"), role="push button"))
        press(retry)
        check(saw_text(program, MODIFIED), "Retry runs the sequence again and fails the same way")
        with sqlite3.connect(program.database()) as db:
            db.execute("DELETE FROM %s" % table)
        # The button was hidden and shown again while the sequence ran; the accessibility client may
        # still hold its old "not showing" state, so look it up regardless.
        press(wait_until(lambda: program.find(name=EN("app.retry"), role="push button", showing=False)))
        check(wait_until(lambda: card(program, EN("tools.uuid.title")) and program.settings() is not None
                         and rows(program, "SELECT count(*) FROM %s" % table) == [(1,)], 10),
              "after the record is removed Retry migrates again and reaches the dashboard")
    finally:
        program.quit()


if __name__ == "__main__":
    main()
