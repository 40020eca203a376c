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

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
from desktop import (Program, check, click, ensure_window_manager, find_all_in, find_in, finish,  # noqa: E402
                     matches, press, set_text, start_accessibility_bus, wait_until, xdotool)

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


class Shell:
    """The parts of one run's window that live as long as the program: the side menu's tree and
    search box, and the content area beside the menu. Found once, so that each later look-up walks
    only the part it needs (the whole window is about a hundred nodes at ~1 ms each, and the flow
    polls)."""

    def __init__(self, program):
        self.program = program
        self.tree = wait_until(lambda: find_in(program.app, role="tree"), 10)
        if not self.tree:
            raise RuntimeError("no side menu")
        self.menu = self.tree.get_parent().get_parent()  # the menu's stack, then the side menu
        body = self.menu.get_parent()
        mine = self.menu.get_index_in_parent()
        others = [body.get_child_at_index(i) for i in range(body.get_child_count()) if i != mine]
        if len(others) != 1:
            raise RuntimeError("the side menu has %d siblings, expected the content area alone" % len(others))
        self.content = others[0]
        boxes = find_all_in(self.menu, name=EN("app.searchTools"), role="text")
        if not boxes:
            raise RuntimeError("no search box in the side menu")
        # The left-most field named "Search tools…" (the dashboard has one too, in the content).
        self.search = min(boxes, key=lambda b: b.get_extents(0).x)

    def menu_cells(self):
        """The menu's rows on screen (collapsed groups' tools are absent from the tree)."""
        cells = []
        for i in range(self.tree.get_child_count()):
            cell = self.tree.get_child_at_index(i)
            if matches(cell, role="table cell"):
                cells.append(cell)
        return cells

    def menu_items(self):
        return [cell.get_name() for cell in self.menu_cells()]

    def menu_item(self, name):
        def search():
            return next((cell for cell in self.menu_cells() if cell.get_name() == name), None)
        return wait_until(search, 5, 0.1)

    def go(self, name):
        item = self.menu_item(name)
        if not item:
            raise RuntimeError("no %r in the side menu" % name)
        click(item)

    def card(self, title):
        return self.program.find(name=title, role="push button", root=self.content)

    def cards(self):
        return [n for n in self.program.find_all(role="push button", root=self.content)
                if n.get_description() and n.get_name() not in ("Collapse menu", "Expand menu")]

    def saw_text(self, text, timeout=5):
        """Whether the text shows in the content area within the timeout."""
        return saw_text(self.program, text, timeout, self.content)


def focused(node):
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def saw_text(program, text, timeout=5, root=None):
    return wait_until(lambda: any(text in t for t in program.texts(root)), timeout, 0.1)


def rows(program, query, *args):
    with sqlite3.connect("file:%s?mode=ro" % program.database(), uri=True, timeout=5) as db:
        return db.execute(query, args).fetchall()


def window_title(program):
    return xdotool("getwindowname", program.window)


def opened(program, title):
    """Waits for the interface title (mirrored into the window's) to show the tool's page."""
    return wait_until(lambda: window_title(program).startswith(title))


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
        shell = Shell(program)
        check(wait_until(lambda: shell.card(EN("tools.json-format.title")), 10), "the dashboard shows after start-up")
        check(os.path.exists(program.database()), "the first start created the database")
        check(window_title(program) == "Quillbench", "the window title is the product name")

        set_text(shell.search, "md")
        expected = [EN("app.dashboard"), EN("categories.convert"), EN("tools.markdown-html.title"),
                    EN("categories.encode"), EN("tools.md5.title"), EN("categories.docs"),
                    EN("tools.doc-markdown.title"), EN("app.settings")]
        check(wait_until(lambda: shell.menu_items() == expected),
              "\"md\" leaves three expanded groups: %s" % shell.menu_items())
        set_text(shell.search, "")

        # One use from the menu, one from the dashboard's card. The user clicks into the search box,
        # types, and chooses the tool: the keyboard then goes into the tool's input.
        click(shell.search)
        check(wait_until(lambda: focused(shell.search)), "a click puts the keyboard into the menu's search")
        set_text(shell.search, "md5")
        shell.go(EN("tools.md5.title"))
        check(wait_until(lambda: window_title(program) == EN("tools.md5.title") + " \u00b7 Quillbench"),
              "the title follows the tool: %r" % window_title(program))
        check(wait_until(lambda: not focused(shell.search) and any(
            focused(n) for n in program.find_all(role="text", root=shell.content))),
              "the opened tool's input has the keyboard, not the menu's search")
        shell.go(EN("app.dashboard"))
        set_text(shell.search, "")
        press(wait_until(lambda: shell.card(EN("tools.md5.title"))))
        check(wait_until(lambda: rows(program, "SELECT use_count FROM tool_usage WHERE tool_id = 'md5'") == [(2,)]),
              "menu then card recorded two uses")

        # Eleven different tools opened: Recents shows eight cards (the thirty of the categories too).
        ids = ["timestamp", "color", "binary", "markdown-html", "html-escape", "url-path", "variable-name",
               "json-format", "sql-format", "xml-format", "css-format"]
        for tool in ids:
            shell.go(EN("app.dashboard"))
            press(wait_until(lambda t=tool: shell.card(EN("tools.%s.title" % t))))
            opened(program, EN("tools.%s.title" % tool))
        shell.go(EN("app.dashboard"))
        check(shell.saw_text(EN("app.recents")), "the Recents section shows")
        count = lambda: len(shell.cards())
        check(wait_until(lambda: count() == 30 + 8), "Recents shows eight cards after eleven tools (%d cards)" % count())
        check(len(rows(program, "SELECT tool_id FROM tool_usage")) == 12, "the table keeps every tool opened")
    finally:
        program.quit()


def theme_language_history(binary):
    home = tempfile.mkdtemp(prefix="qb-shell-")
    program = Program(binary, data_home=home)
    try:
        shell = Shell(program)
        press(wait_until(lambda: shell.card(EN("tools.uuid.title")), 10))
        # The press fires a little later; the next click must not overtake it.
        opened(program, EN("tools.uuid.title"))
        shell.go(EN("app.settings"))
        dark = program.find(name=EN("settings.themeDark"), role="radio button", root=shell.content)
        # About values read as their values, with the caption as description.
        check(program.find(name="Linux", role="label", description=EN("settings.platform"), root=shell.content),
              "the platform reads \"Linux\"")
        check(program.find(name="v0.1.0", role="label", description=EN("settings.version"), root=shell.content),
              "the version reads \"v0.1.0\"")
        light_level = program.brightness()
        press(dark)
        check(wait_until(lambda: program.settings().get("appearance.theme") == "dark"), "Dark is stored")
        check(wait_until(lambda: program.brightness() < light_level - 60), "the interface darkens at once")

        # Clear usage history asks first, then reports "Cleared".
        press(program.find(name=EN("settings.clearHistory"), role="push button", root=shell.content))
        confirm = program.find(name="Confirm", role="push button")
        check(bool(confirm) and saw_text(program, EN("settings.clearHistoryConfirm")), "the confirmation bubble asks")
        press(confirm)
        check(saw_text(program, EN("settings.cleared")), "\"Cleared\" is shown")
        check(wait_until(lambda: rows(program, "SELECT count(*) FROM tool_usage") == [(0,)]), "the history is empty")
    finally:
        program.quit()

    program = Program(binary, data_home=home)
    try:
        shell = Shell(program)
        wait_until(lambda: shell.card(EN("tools.uuid.title")), 10)
        check(program.brightness() < 100, "the dark theme survived the restart")
        shell.go(EN("app.settings"))
        click(program.find(role="combo box", root=shell.content))
        entry = program.find(name="日本語", role="list item")
        if entry:
            click(entry)
        check(shell.menu_item(JA("app.dashboard")), "日本語 switches the menu at once")
        check(shell.saw_text(JA("settings.appearance")), "and the settings view")
        check(wait_until(lambda: program.settings().get("appearance.locale") == "ja-JP"), "ja-JP is stored")
    finally:
        program.quit()


def modified_migration(binary):
    home = tempfile.mkdtemp(prefix="qb-shell-")
    program = Program(binary, data_home=home)
    wait_until(lambda: Shell(program).card(EN("tools.uuid.title")), 10)
    program.quit()
    with sqlite3.connect(os.path.join(home, "com.wendmark.quillbench", "app.db")) as db:
        table = [r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE '%migration%'")][0]
        db.execute("UPDATE %s SET checksum = zeroblob(48)" % table)

    program = Program(binary, data_home=home)
    try:
        check(saw_text(program, MODIFIED, 10), "the error notice shows the migration message")
        check(saw_text(program, EN("app.initFailed")), "titled \"Initialization failed\"")
        retry = program.find(name=EN("app.retry"), role="push button")
        press(retry)
        check(saw_text(program, MODIFIED), "Retry runs the sequence again and fails the same way")
        with sqlite3.connect(program.database()) as db:
            db.execute("DELETE FROM %s" % table)
        # The button was hidden and shown again while the sequence ran; the accessibility client may
        # still hold its old "not showing" state, so look it up regardless.
        press(program.find(name=EN("app.retry"), role="push button", showing=False))
        shell = Shell(program)
        check(wait_until(lambda: shell.card(EN("tools.uuid.title")) and program.settings() is not None
                         and rows(program, "SELECT count(*) FROM %s" % table) == [(1,)], 10),
              "after the record is removed Retry migrates again and reaches the dashboard")
    finally:
        program.quit()


if __name__ == "__main__":
    main()
