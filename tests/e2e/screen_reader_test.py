#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program in a real X window, heard as a screen reader hears it:
over AT-SPI on a D-Bus session of its own. Each run of the table in
tests/support/spoken_texts.json is started and released with xdotool as a
teacher would; every event of the window's notification is heard, in order,
and each stop's is heard while the run waits there. Last, a presenter's
remote's PageDown and → release stops.

usage: screen_reader_test.py PATH_TO_HIREI

Exits 77 (skipped) when Xvfb, xdotool, ImageMagick's import, dbus-run-session
or the AT-SPI bindings for Python (python3-pyatspi) are missing.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_window import (BICYCLE_CENTRE_X, FIVE_MINUTES, HOME_TOP, YELLOW, Failure, Hirei, Screen,  # noqa: E402
                        close, expect, report_failure)

SKIP = 77
TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "spoken_texts.json")
STOP_END = "次を押すと進みます"
# Left, top, width, height of what the table names, in the client area.
PLACES = {
    "Command1": (8, 120, 57, 41), "Command2": (8, 168, 81, 41), "Command3": (56, 56, 81, 41),
    "Command4": (96, 120, 57, 41), "Command5": (96, 168, 81, 41), "Command6": (136, 216, 41, 41),
    "Check1": (96, 312, 17, 17), "Check2": (96, 344, 17, 17), "Check3": (96, 376, 17, 17),
    "Check4": (152, 376, 17, 17), "Check5": (96, 280, 17, 17), "Check6": (152, 344, 17, 17),
    "Combo1": (96, 424, 41, 21),
}
HEARD = ("object:property-change:accessible-name", "object:state-changed:showing")


class Listener:
    """Every event of a notification, of the two kinds a screen reader speaks one on."""

    def __init__(self, atspi):
        self.atspi = atspi
        self.events = []
        self.listener = atspi.EventListener.new(self.heard)
        for kind in HEARD:
            self.listener.register(kind)

    def heard(self, event):
        source = event.source
        if source.get_role_name() == "notification":
            self.events.append((event.type, event.detail1, source.get_role_name(), source.get_name()))

    def pump(self, seconds):
        from gi.repository import GLib
        deadline = time.monotonic() + seconds
        context = GLib.MainContext.default()
        while time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.005)

    def next_saying(self, timeout):
        """The next name and showing event pair, as [name event, showing event]."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if len(self.events) >= 2:
                return [self.events.pop(0), self.events.pop(0)]
            self.pump(0.01)
        raise Failure(f"nothing more heard within {timeout} s (heard {self.events})")


def find(accessible, test, depth=0):
    if test(accessible):
        return accessible
    for k in range(accessible.get_child_count() if depth < 4 else 0):
        child = accessible.get_child_at_index(k)
        if child is not None:
            found = find(child, test, depth + 1)
            if found:
                return found
    return None


class Teacher:
    def __init__(self, screen, app):
        self.screen, self.app = screen, app
        self.ticked = set()
        self.clicks = 0

    def click(self, name):
        # Never twice at one point: xdotool's move that waits for the pointer
        # to arrive waits long where it is there already.
        self.clicks += 1
        left, top, width, height = PLACES[name]
        self.app.click((left + self.clicks % 3, top, width, height))

    def type_speed(self, text):
        # In the edit field, clear of the button that opens the list.
        left, top, _, height = PLACES["Combo1"]
        self.app.click((left + 4, top, 8, height))
        self.screen.run("xdotool", "key", "--clearmodifiers", "ctrl+a")
        self.screen.run("xdotool", "type", "--delay", "20", text)

    def tick_only(self, boxes):
        for box in sorted(self.ticked.symmetric_difference(boxes)):
            self.click(box)
        self.ticked = set(boxes)


def judge(scenario, teacher, listener):
    teacher.tick_only(scenario["ticked"])
    listener.pump(0.2)
    listener.events.clear()
    teacher.click(scenario["run"])
    presses = scenario.get("atStop", {})
    stops = 0
    for text in scenario["said"]:
        named, shown = listener.next_saying(30)
        expect(named == (HEARD[0], 0, "notification", text), f"heard {named}, not the name {text!r}")
        expect(shown == (HEARD[1], 1, "notification", text), f"heard {shown}, not {text!r} showing")
        print(f"  heard: {named[0]} and {shown[0]} (1) from a {shown[2]} named 「{text}」")
        if text.endswith(STOP_END):
            stops += 1
            top = teacher.screen.grab().mover_top(BICYCLE_CENTRE_X, YELLOW)
            expect(top == HOME_TOP - FIVE_MINUTES * stops,
                   f"{text!r} heard with the bicycle's top at {top}, not at stop {stops}")
            teacher.click(presses.get(str(stops), "Command6"))
    listener.pump(1)
    expect(not listener.events, f"heard more than the table's texts: {listener.events}")


def judge_remote(teacher, listener):
    """A presenter's remote at the first stops of the bicycle's manual run,
    the focus where the run button's click left it: PageDown goes on, then →."""
    teacher.tick_only([])
    listener.pump(0.2)
    listener.events.clear()
    teacher.click("Command4")
    for stop, key in ((1, "Next"), (2, "Right"), (3, None)):
        named, _ = listener.next_saying(30)
        expect(named[3].startswith(f"{5 * stop}分"), f"heard {named[3]!r} at stop {stop}")
        top = teacher.screen.grab().mover_top(BICYCLE_CENTRE_X, YELLOW)
        expect(top == HOME_TOP - FIVE_MINUTES * stop, f"stop {stop} heard with the bicycle's top at {top}")
        if key:
            teacher.screen.run("xdotool", "key", "--clearmodifiers", key)
            print(f"  {key} at stop {stop}: the run went on")
    teacher.click("Command3")
    listener.pump(0.5)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "xdotool", "import", "dbus-run-session") if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
    except (ImportError, ValueError) as error:
        print(f"skipped: no AT-SPI for {sys.executable} (python3-pyatspi): {error}")
        return SKIP
    # A session bus of the test's own, on which the accessibility bus starts.
    if os.environ.get("HIREI_OWN_BUS") != "1":
        env = dict(os.environ, HIREI_OWN_BUS="1")
        return subprocess.call(["dbus-run-session", "--", sys.executable] + sys.argv, env=env)

    with open(TABLE, encoding="utf-8") as f:
        scenarios = json.load(f)["scenarios"]
    with tempfile.TemporaryDirectory() as workdir:
        os.chmod(workdir, 0o700)
        screen = app = None
        try:
            screen = Screen(workdir)
            screen.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            app = Hirei(screen, sys.argv[1], os.path.join(workdir, "hirei.log"))
            desktop = Atspi.get_desktop(0)
            window = None
            deadline = time.monotonic() + 30
            while window is None and time.monotonic() < deadline:
                window = find(desktop, lambda a: a.get_role_name() == "frame" and a.get_name().startswith("４.比例"))
                time.sleep(0.1)
            expect(window is not None, "the window is not on the accessibility bus")
            status = find(window, lambda a: a.get_role_name() == "notification")
            expect(status is not None, "the window has no notification among its children")
            expect(status.get_name() == "", f"the notification says {status.get_name()!r} before any run")
            listener = Listener(Atspi)
            teacher = Teacher(screen, app)
            teacher.type_speed("01")
            for scenario in scenarios:
                print(scenario["what"])
                judge(scenario, teacher, listener)
            print("a presenter's remote")
            judge_remote(teacher, listener)
        except (Failure, subprocess.SubprocessError) as error:
            report_failure(error, screen, app, os.environ.get("HIREI_SHOT"))
            return 1
        finally:
            close(screen, app)
    print(f"{len(scenarios) + 1} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
