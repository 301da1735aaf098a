#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program under a real window manager (openbox) on a 1280 x 800
Xvfb screen, a classroom projector's: at the projector scales the window and
the frame the manager puts round it lie on the screen, and F11 shows the
window full screen, as large as the screen allows, centred and drawn at the
screen's own resolution, while a manual run waits at its stop; Next still
moves it on there, and Escape gives the window back where and as large as it
was.

usage: window_manager_test.py PATH_TO_HIREI

Exits 77 (skipped) when Xvfb, openbox, xdotool, xwininfo or ImageMagick's
import is missing.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from on_screen_test import CLIENT, SCREEN, Program, all_installed, check_scale, run_checks  # noqa: E402
from run_window import (BICYCLE_CENTRE_X, CLIENT_ORIGIN, COMMAND4, COMMAND6, FIVE_MINUTES, HOME_TOP, LANE_LABEL_TOP,  # noqa: E402
                        MOVER_HALF, ROAD_TOP, YELLOW, Failure, Screen, expect)

SKIP = 77
BLACK = (0, 0, 0)
GREEN = (0x00, 0x80, 0x00)  # the form's background
ROAD = (0xE0, 0xE0, 0xE0)
FIRST_STOP = HOME_TOP - FIVE_MINUTES
# The largest scale at which the layout fits the screen, and where the
# layout then lies on it: as wide as the screen, centred from top to bottom.
FULL = min(SCREEN[0] / CLIENT[0], SCREEN[1] / CLIENT[1])
FULL_TOP = (SCREEN[1] - CLIENT[1] * FULL) / 2
# Scales the full screen is entered from, and whether the window is maximized then.
STARTS = (("1", False), ("1.5", False), ("1", True))


class WindowManager:
    def __init__(self, screen, log):
        with open(log, "wb") as out:
            self.process = subprocess.Popen(["openbox"], env=screen.env, stdout=out, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 30
        # The manager announces itself on the root window once it manages the screen.
        while "window id" not in screen.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"):
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise Failure("openbox did not take the screen")
            time.sleep(0.1)

    def close(self):
        self.process.terminate()
        self.process.wait(10)


def wait_for(what, test, timeout=30):
    deadline = time.monotonic() + timeout
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting until {what}")
        time.sleep(0.05)


def pixel(picture, x, y):
    k = 3 * (y * picture.width + x)
    return tuple(picture.pixels[k:k + 3])


def bicycle_top(picture, origin, scale):
    """The bicycle's top in layout pixels, from the run of yellow down its centre column."""
    x = round(origin[0] + BICYCLE_CENTRE_X * scale)
    # The road only: the lane label below it shares the bicycle's colour.
    road = range(round(origin[1] + ROAD_TOP * scale), round(origin[1] + LANE_LABEL_TOP * scale))
    rows = [y for y in road if pixel(picture, x, y) == YELLOW]
    if not rows:
        return None
    return round(((rows[0] + rows[-1]) / 2 - origin[1]) / scale - MOVER_HALF)


def bicycle_waits_at(screen, top, origin, scale, what):
    wait_for(f"{what}: the bicycle's top is at {top}",
             lambda: bicycle_top(screen.grab(), origin, scale) == top)
    time.sleep(1)
    now = bicycle_top(screen.grab(), origin, scale)
    expect(now == top, f"{what}: the bicycle moved on from its stop at {top} to {now} without Next")


def click_layout(screen, button, origin, scale):
    left, top, width, height = button
    x = round(origin[0] + (left + width / 2) * scale)
    y = round(origin[1] + (top + height / 2) * scale)
    screen.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")


def layout_rows(picture, x):
    """The first and last rows of column x that are not the dark round the layout."""
    rows = [y for y in range(picture.height) if pixel(picture, x, y) != BLACK]
    return (rows[0], rows[-1]) if rows else (None, None)


def content(picture, top, height):
    """Rows top to top + height of the screen, as bytes."""
    return picture.pixels[3 * picture.width * top:3 * picture.width * (top + height)]


def reference_picture(program, workdir):
    """The window drawn by a program started at the full-screen scale, where it fits as it is."""
    screen = Screen(workdir, f"{SCREEN[0] + 120}x{SCREEN[1] + 100}")
    app = None
    try:
        app = Program(screen, program, os.path.join(workdir, "reference.log"), repr(FULL))
        time.sleep(0.5)
        x, y, width, height = app.geometry()
        expect(width == SCREEN[0], f"started at {FULL}, the window is {width} wide, not {SCREEN[0]}")
        click_layout(screen, COMMAND4, (x, y), FULL)
        bicycle_waits_at(screen, FIRST_STOP, (x, y), FULL, "started at the full-screen scale")
        picture = screen.grab()
        rows = [picture.pixels[3 * ((y + r) * picture.width + x):3 * ((y + r) * picture.width + x + width)]
                for r in range(height)]
        return b"".join(rows), height
    finally:
        if app:
            app.close()
        screen.close()


def differing(a, b):
    return sum(1 for k in range(0, min(len(a), len(b)), 3) if a[k:k + 3] != b[k:k + 3])


def check_place(screen, program, workdir):
    """At its own scale the client area is where the layout puts it, the frame round it."""
    app = Program(screen, program, os.path.join(workdir, "place.log"))
    try:
        time.sleep(0.5)
        place = app.geometry()
        expect(place == CLIENT_ORIGIN + CLIENT, f"the client area is at {place}, not {CLIENT_ORIGIN + CLIENT}")
        frame = app.frame()
        expect(frame != place, "the window manager published no frame")
        print(f"place: the client area at {place[:2]}, the frame at {frame}")
    finally:
        app.close()


def maximize(screen, app):
    """Maximizes the window as a user does, by a double click on its title bar."""
    x, y, width, _ = app.geometry()
    _, frame_top, _, _ = app.frame()
    screen.run("xdotool", "mousemove", "--sync", str(x + width // 2), str((frame_top + y) // 2),
               "click", "--repeat", "2", "--delay", "80", "1")
    wait_for("the window is maximized", lambda: app.geometry()[2] == SCREEN[0])
    time.sleep(0.5)


def check_full_screen(screen, program, workdir, start, maximized, reference):
    app = Program(screen, program, os.path.join(workdir, f"full-{start}-{maximized}.log"), start)
    name = f"{start}x" + (", maximized" if maximized else "")
    try:
        time.sleep(0.5)
        shown = app.geometry()[2] / CLIENT[0]
        if maximized:
            maximize(screen, app)
        before = app.geometry()
        click_layout(screen, COMMAND4, before[:2], shown)
        bicycle_waits_at(screen, FIRST_STOP, before[:2], shown, f"at {name}, before F11")

        screen.run("xdotool", "key", "--window", app.window, "F11")
        wait_for("the window covers the screen",
                 lambda: app.geometry() == (0, 0) + SCREEN)
        time.sleep(0.5)
        picture = screen.grab()
        top, bottom = layout_rows(picture, 2)
        expect(top is not None and abs(top - FULL_TOP) <= 1 and abs(bottom + 1 - (SCREEN[1] - FULL_TOP)) <= 1,
               f"F11 at {name}: the layout spans rows {top} to {bottom}, not {FULL_TOP:.1f} to"
               f" {SCREEN[1] - FULL_TOP:.1f}, centred")
        expect(pixel(picture, 2, top) == GREEN and pixel(picture, SCREEN[0] - 3, bottom) == GREEN,
               f"F11 at {name}: the layout's corners are {pixel(picture, 2, top)} and"
               f" {pixel(picture, SCREEN[0] - 3, bottom)}, not the form's green")
        origin = (0, top)
        expect(pixel(picture, round(229 * FULL), round(top + 300 * FULL)) == ROAD,
               f"F11 at {name}: the road is not where the layout has it, scaled")
        now = bicycle_top(picture, origin, FULL)
        expect(now == FIRST_STOP, f"F11 at {name}: the waiting bicycle's top is {now}, not {FIRST_STOP}")
        # Crisp: the very pixels of the window drawn at that scale from the start.
        height = min(reference[1], SCREEN[1] - top)
        off = differing(content(picture, top, height), reference[0][:3 * SCREEN[0] * height])
        expect(off <= SCREEN[0] * height // 200,
               f"F11 at {name}: {off} pixels differ from the window drawn at {FULL:.3f} from the start")

        click_layout(screen, COMMAND6, origin, FULL)
        bicycle_waits_at(screen, FIRST_STOP - FIVE_MINUTES, origin, FULL, f"Next in full screen at {name}")

        screen.run("xdotool", "key", "--window", app.window, "Escape")
        wait_for("the window is given back", lambda: app.geometry() != (0, 0) + SCREEN)
        time.sleep(0.5)
        after = app.geometry()
        expect(after == before, f"Escape at {name}: the window is at {after}, not where it was, {before}")
        now = bicycle_top(screen.grab(), after[:2], shown)
        expect(now == FIRST_STOP - FIVE_MINUTES,
               f"Escape at {name}: the bicycle's top is {now}, not {FIRST_STOP - FIVE_MINUTES}")
        print(f"full screen from {name}: layout rows {top} to {bottom} at {FULL:.3f}, {off} pixels off the window"
              f" drawn at that scale; the run went on; Escape gave back {after}")
    finally:
        app.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    if not all_installed("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"):
        return SKIP
    failures = 0
    with tempfile.TemporaryDirectory() as workdir:
        os.chmod(workdir, 0o700)
        try:
            reference = reference_picture(program, workdir)
        except (Failure, subprocess.SubprocessError) as error:
            print(f"FAIL: {error}", file=sys.stderr)
            return 1
        screen = Screen(workdir, f"{SCREEN[0]}x{SCREEN[1]}")
        manager = None
        try:
            manager = WindowManager(screen, os.path.join(workdir, "openbox.log"))
            checks = [lambda: check_place(screen, program, workdir)]
            checks += [lambda s=s: check_scale(screen, program, workdir, s) for s in ("1.5", "2")]
            checks += [lambda s=s, m=m: check_full_screen(screen, program, workdir, s, m, reference)
                       for s, m in STARTS]
            failures = run_checks(checks)
        finally:
            if manager:
                manager.close()
            screen.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
