#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The built program on an Xvfb screen of its own, 1280 x 800 as a classroom
projector's: the window must end the program when another program destroys
it, lie wholly on the screen at the projector scales, and keep every click
of a burst faster than a frame.

usage: on_screen_test.py PATH_TO_HIREI PATH_TO_BURST_PROBE

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from run_window import COMMAND1, COMMAND4, END, TITLE, Failure, Screen, escape, expect  # noqa: E402

SKIP = 77
SCREEN = (1280, 800)
CLIENT = (777, 452)
COMMAND3 = (56, 56, 81, 41)  # Initial screen


class Program:
    def __init__(self, screen, path, log, scale=None):
        env = dict(screen.env)
        if scale:
            env["QT_SCALE_FACTOR"] = scale
        self.screen = screen
        self.log = log
        self.window = None
        with open(log, "wb") as out:
            self.process = subprocess.Popen([path], env=env, stdout=out, stderr=subprocess.STDOUT)
        # A program whose window is not found ends here: left running, its
        # window would be found by the checks after this one.
        try:
            self.window = screen.run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                                     "^" + escape(TITLE) + "$", timeout=30).split()[0]
        except subprocess.TimeoutExpired:
            self.close()
            raise Failure(f"no window named {TITLE!r} appeared")
        except subprocess.CalledProcessError as error:
            self.close()
            raise Failure(f"xdotool did not find the window named {TITLE!r}: {error.stderr.strip()}")

    def geometry(self):
        """The client area's left, top, width and height on the screen, in device pixels."""
        values = dict(line.strip().split(":", 1) for line in
                      self.screen.run("xwininfo", "-id", self.window).splitlines() if ":" in line)
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def frame(self):
        """The window with the frame the window manager put round it, as the
        manager publishes it (_NET_FRAME_EXTENTS); the client area where none does."""
        x, y, width, height = self.geometry()
        said = self.screen.run("xprop", "-id", self.window, "_NET_FRAME_EXTENTS")
        if "=" not in said:
            return x, y, width, height
        left, right, top, bottom = (int(v) for v in said.split("=", 1)[1].split(","))
        return x - left, y - top, width + left + right, height + top + bottom

    def click_at(self, button, scale=1.0, *extra):
        left, top, width, height = button
        x0, y0, _, _ = self.geometry()
        x = x0 + round((left + width / 2) * scale)
        y = y0 + round((top + height / 2) * scale)
        self.screen.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", *extra, "1", timeout=120)

    def wait(self, seconds, what):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {seconds} s of {what}")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        # The server destroys the window some time after the program has
        # gone: the next program starts on a screen without it.
        deadline = time.monotonic() + 30
        while self.window and subprocess.run(["xwininfo", "-id", self.window], env=self.screen.env,
                                             capture_output=True, timeout=30).returncode == 0:
            if time.monotonic() > deadline:
                raise Failure(f"the window {self.window} of the ended program is still there after 30 s")
            time.sleep(0.05)


def check_destroyed_window(screen, program, workdir):
    app = Program(screen, program, os.path.join(workdir, "destroyed.log"))
    try:
        # A manual run waits at its first stop: nothing but the window could release it.
        app.click_at(COMMAND4)
        time.sleep(1.5)
        screen.run("xdotool", "windowclose", app.window)
        status = app.wait(10, "its window's destruction")
        expect(status == 0, f"the program ended with status {status}, not 0, when its window was destroyed")
        print("destroyed window: the program ended with status 0")
    finally:
        app.close()


def check_scale(screen, program, workdir, scale):
    app = Program(screen, program, os.path.join(workdir, f"scale-{scale}.log"), scale)
    try:
        time.sleep(0.5)
        x, y, width, height = app.frame()
        expect(x >= 0 and y >= 0 and x + width <= SCREEN[0] and y + height <= SCREEN[1],
               f"at {scale}x the window with its frame spans ({x}, {y}) to ({x + width}, {y + height}),"
               f" beyond the {SCREEN[0]} x {SCREEN[1]} screen")
        _, _, client_width, client_height = app.geometry()
        shown = client_width / CLIENT[0]
        expect(abs(client_height / CLIENT[1] - shown) < 0.01,
               f"at {scale}x the client area is {client_width} x {client_height}, not in the layout's proportions")
        largest = min(float(scale), SCREEN[0] / CLIENT[0], SCREEN[1] / CLIENT[1])
        expect(largest - 0.02 <= shown <= largest + 0.005,
               f"at {scale}x the window is shown at {shown:.3f}, not the largest scale that fits, {largest:.3f}")
        # Quit must be there to be clicked.
        app.click_at(END, shown)
        status = app.wait(10, "Quit")
        if status != 0:
            with open(app.log) as log:
                said = log.read()
            expect(False, f"Quit at {scale}x ended the program with status {status}: {said[-2000:]}")
        print(f"scale {scale}: {client_width} x {client_height} at ({x}, {y}), scale {shown:.3f}; Quit reached")
    finally:
        app.close()


def window_picture(screen, app, path):
    x, y, width, height = app.geometry()
    subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}", "+repage", path],
                   env=screen.env, check=True, timeout=30)


def settled(screen, what, still=1.5, timeout=60):
    """Waits until the screen has not changed for `still` seconds: a run
    changes the time readout at every step, and a busy machine may take
    longer than the run's own time to end it."""
    deadline = time.monotonic() + timeout
    before = screen.grab().pixels
    while True:
        time.sleep(still)
        now = screen.grab().pixels
        if now == before:
            return
        if time.monotonic() > deadline:
            raise Failure(f"the screen still changes {timeout} s after {what} should have ended")
        before = now


def check_burst(screen, probe, workdir, clicks=3000, apart_ms=2):
    app = Program(screen, probe, os.path.join(workdir, "burst.log"))
    try:
        time.sleep(0.5)
        started = time.monotonic()
        app.click_at(COMMAND1, 1.0, "--repeat", str(clicks), "--delay", str(apart_ms))
        clicking = time.monotonic() - started
        # The innermost run goes on to its end, 277 steps of 20 ms; the others end with it.
        time.sleep(8)
        settled(screen, "the burst's runs")
        burst = os.path.join(workdir, "after-burst.png")
        window_picture(screen, app, burst)
        # One run alone, from the reset.
        app.click_at(COMMAND3)
        app.click_at(COMMAND1)
        time.sleep(8)
        settled(screen, "the run alone")
        alone = os.path.join(workdir, "alone.png")
        window_picture(screen, app, alone)
        app.click_at(END)
        status = app.wait(10, "Quit")
        with open(app.log) as log:
            said = log.read()
        expect(status == 0, f"the probe ended with status {status}: {said}")
        deepest = [int(line.split()[1]) for line in said.splitlines() if line.startswith("deepest ")]
        expect(deepest == [clicks], f"{clicks} clicks {apart_ms} ms apart nested {deepest} deep, not {clicks}")
        differ = subprocess.run(["compare", "-metric", "AE", burst, alone, os.path.join(workdir, "diff.png")],
                                capture_output=True, text=True, timeout=30).stderr.strip()
        expect(differ == "0", f"after the burst the window differs from one run's in {differ} pixels")
        frames = [line for line in said.splitlines() if line.startswith("frames of a run ")]
        print(f"burst: {clicks} clicks {apart_ms} ms apart in {clicking:.1f} s nested {clicks} deep;"
              f" the end picture is one run's; {frames[0] if frames else 'frames not said'}")
    finally:
        app.close()


def all_installed(*tools):
    """Whether every tool is there; names those that are not."""
    missing = [tool for tool in tools if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
    return not missing


def run_checks(checks):
    """Runs every check, saying how each that fails fails; how many failed."""
    failures = 0
    for check in checks:
        try:
            check()
        except (Failure, subprocess.SubprocessError) as error:
            print(f"FAIL: {error}", file=sys.stderr)
            failures += 1
    return failures


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    program, probe = sys.argv[1], sys.argv[2]
    if not all_installed("Xvfb", "xdotool", "xwininfo", "xprop", "import", "compare"):
        return SKIP
    failures = 0
    with tempfile.TemporaryDirectory() as workdir:
        os.chmod(workdir, 0o700)
        screen = Screen(workdir, f"{SCREEN[0]}x{SCREEN[1]}")
        try:
            failures = run_checks([lambda: check_destroyed_window(screen, program, workdir),
                                   lambda: check_scale(screen, program, workdir, "1.5"),
                                   lambda: check_scale(screen, program, workdir, "2"),
                                   lambda: check_burst(screen, probe, workdir)])
        finally:
            screen.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
