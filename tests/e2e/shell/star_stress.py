#!/usr/bin/python3
"""Stress run with an accessibility client attached: in each run a fresh program opens the JSON
Formatter from its dashboard card, then its favourite star is clicked four times, 0.6 s apart, with
the star found again in the accessibility tree before each click. Any run in which the program dies
by a signal fails. This caught a crash in the toolkit's scroll-area interface (a child asked for by
an index that a hidden scroll bar had just made stale), about one run in a hundred.

    star_stress.py --program quillbench [--runs 300]

About four seconds a run, so it is not in the default suite: configure with -DQB_STRESS_TESTS=ON
and run `./test.sh -R star_stress`, or run it directly under tests/isolated.sh --x11 with
dbus-run-session (see tests/e2e/shell/CMakeLists.txt).
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "integration"))
from desktop import (Program, bad, click, ensure_window_manager, find_all_in, finish, ok,  # noqa: E402
                     start_accessibility_bus, wait_until)

STAR_NAMES = ("Favorite", "Unfavorite")


def find_star(program):
    def search():
        for name in STAR_NAMES:
            found = find_all_in(program.app, name=name)
            for node in found:
                try:
                    if node.get_role_name() in ("check box", "toggle button", "push button"):
                        return node
                except Exception:  # a node that went away while looking
                    continue
        return None
    return wait_until(search, 5.0, 0.1)


def one_run(binary):
    """(alive, clicks): whether the program survived (did not die by a signal), and how many times
    the star was clicked."""
    home = tempfile.mkdtemp(prefix="qb-stress-")
    program = Program(binary, data_home=home)
    try:
        card = program.find(name="JSON Formatter", role="push button", timeout=10)
        clicks = 0
        if card is not None:
            click(card)
            for _ in range(4):
                star = find_star(program)
                if star is None or not program.running():
                    break
                click(star)
                clicks += 1
                time.sleep(0.6)
            time.sleep(0.2)
        return not (program.process.poll() is not None and program.process.returncode < 0), clicks
    finally:
        program.kill()
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=300)
    args = parser.parse_args()
    wm = ensure_window_manager()
    start_accessibility_bus()
    crashes = clicks = 0
    try:
        for i in range(args.runs):
            alive, n = one_run(args.program)
            clicks += n
            if not alive:
                crashes += 1
                bad("run %d: the program died by a signal" % i)
    finally:
        if wm:
            wm.terminate()
    if crashes == 0:
        ok("%d runs without a crash" % args.runs)
    # The run must have stressed something: most runs reach the star.
    if clicks < args.runs * 2:
        bad("the star was clicked only %d times in %d runs" % (clicks, args.runs))
    finish()


if __name__ == "__main__":
    main()
