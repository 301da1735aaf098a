#!/usr/bin/env python3
"""Runs hirei in a real X window on its own Xvfb display and uses it as a
teacher would: clicks its buttons with xdotool and reads the screen back.

usage: run_window.py PATH_TO_HIREI [SCREENSHOT_ON_FAILURE]

Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
TITLE = "４.比例と反比例 (by Tavrin)"
CLIENT_ORIGIN = (143, 111)  # where the window puts its client area on the screen

YELLOW = (0xFF, 0xFF, 0x00)  # the bicycle's fill
CYAN = (0x00, 0xFF, 0xFF)  # the walker's fill
BICYCLE_CENTRE_X = 249  # centre of the bicycle's 50-pixel box at left 224
WALKER_CENTRE_X = 313
MOVER_HALF = 16  # the circle of diameter 33 is centred in its 33-pixel-high box
ROAD_TOP, LANE_LABEL_TOP = 80, 416  # the lane labels below the road share the movers' colours

# Buttons: left, top, width, height in the client area.
COMMAND1 = (8, 120, 57, 41)  # bicycle, automatic
COMMAND4 = (96, 120, 57, 41)  # bicycle, manual
COMMAND6 = (136, 216, 41, 41)  # Next
END = (696, 8, 49, 41)  # Quit

HOME_TOP, FAR_END_TOP = 378, 102
FIVE_MINUTES = 23  # pixels of road


class Failure(Exception):
    pass


class Screen:
    """One Xvfb display of its own, on a free display number."""

    def __init__(self, workdir, size="1024x768"):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", size + "x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            self.server.kill()
            raise Failure("Xvfb did not start")
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "WAYLAND_DISPLAY"):
            self.env.pop(name, None)
        self.env.update(DISPLAY=":" + number, LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=workdir)

    def close(self):
        self.server.terminate()
        self.server.wait(10)

    def run(self, *args, timeout=30):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True,
                              timeout=timeout).stdout

    def grab(self):
        """The whole screen, three bytes a pixel."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                              check=True, capture_output=True, timeout=30).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
        if not header:
            raise Failure("import did not give an 8-bit PPM picture")
        width, height = int(header[1]), int(header[2])
        return Picture(width, height, data[header.end():])

    def save(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.env, timeout=30)


class Picture:
    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    def at(self, x, y):
        """The colour at client-area point (x, y) of the window."""
        sx, sy = CLIENT_ORIGIN[0] + x, CLIENT_ORIGIN[1] + y
        k = 3 * (sy * self.width + sx)
        return tuple(self.pixels[k:k + 3])

    def mover_top(self, centre_x, fill):
        """The top of a mover's box, from the run of its fill colour down its centre column."""
        rows = [y for y in range(ROAD_TOP, LANE_LABEL_TOP) if self.at(centre_x, y) == fill]
        if not rows:
            return None
        return (rows[0] + rows[-1]) // 2 - MOVER_HALF


def centre(button):
    left, top, width, height = button
    return CLIENT_ORIGIN[0] + left + width // 2, CLIENT_ORIGIN[1] + top + height // 2


class Hirei:
    def __init__(self, screen, program, log):
        self.screen = screen
        self.log = log
        with open(log, "wb") as out:
            self.process = subprocess.Popen([program], env=screen.env, stdout=out, stderr=subprocess.STDOUT)
        try:
            ids = screen.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^" + escape(TITLE) + "$",
                             timeout=30).split()
        except subprocess.TimeoutExpired:
            raise Failure(f"no window named {TITLE!r} appeared")
        self.window = ids[0]

    def click(self, button):
        x, y = centre(button)
        self.screen.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)


def escape(text):
    return "".join("\\" + c if c in r".^$*+?()[]{}|\\" else c for c in text)


def wait_until(screen, what, test, timeout):
    deadline = time.monotonic() + timeout
    while True:
        picture = screen.grab()
        if test(picture):
            return picture
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting until {what}")
        time.sleep(0.05)


def bicycle_top(screen):
    return screen.grab().mover_top(BICYCLE_CENTRE_X, YELLOW)


def bicycle_reaches(screen, top, timeout=60):
    seen = []

    def there(picture):
        seen.append(picture.mover_top(BICYCLE_CENTRE_X, YELLOW))
        # The bicycle moves up the screen, to smaller tops. Seen short of the
        # mark and then beyond it, it went past without stopping.
        short = [k for k, t in enumerate(seen) if t is not None and t > top]
        if short and any(t is not None and t < top for t in seen[short[0]:]):
            raise Failure(f"the bicycle went past top {top} without stopping there")
        return seen[-1] == top

    try:
        return wait_until(screen, f"the bicycle's top is at {top}", there, timeout)
    except Failure as failure:
        raise Failure(f"{failure}; last seen at {seen[-1]}")


def bicycle_stays(screen, top, what, seconds=2):
    time.sleep(seconds)
    now = bicycle_top(screen)
    expect(now == top, f"{what}: the bicycle's top moved from {top} to {now} within {seconds} s")


def expect(condition, message):
    if not condition:
        raise Failure(message)


def check_window(screen, app):
    geometry = dict(line.split("=", 1) for line in
                    screen.run("xdotool", "getwindowgeometry", "--shell", app.window).split())
    expect((int(geometry["X"]), int(geometry["Y"])) == CLIENT_ORIGIN,
           f"client area at ({geometry['X']}, {geometry['Y']}), not {CLIENT_ORIGIN}")
    expect((int(geometry["WIDTH"]), int(geometry["HEIGHT"])) == (777, 452),
           f"client area {geometry['WIDTH']} x {geometry['HEIGHT']}, not 777 x 452")

    picture = wait_until(screen, "the bicycle stands at the start line",
                         lambda p: p.mover_top(BICYCLE_CENTRE_X, YELLOW) == HOME_TOP, 30)
    expect(picture.mover_top(WALKER_CENTRE_X, CYAN) == HOME_TOP, "the walker is not at the start line")
    print("start-up: both movers at the start line")


def check_automatic_run(screen, app):
    started = time.monotonic()
    app.click(COMMAND1)
    bicycle_reaches(screen, FAR_END_TOP, 90)
    took = time.monotonic() - started
    bicycle_stays(screen, FAR_END_TOP, "after the automatic run", 1)
    picture = screen.grab()
    expect(picture.at(BICYCLE_CENTRE_X, HOME_TOP + MOVER_HALF) != YELLOW, "the bicycle is still shown at the start line")
    expect(picture.mover_top(WALKER_CENTRE_X, CYAN) == HOME_TOP, "the walker moved in a bicycle-only run")
    print(f"automatic run: bicycle at the far end after {took:.1f} s")


def check_manual_run(screen, app):
    app.click(COMMAND4)
    first_stop = HOME_TOP - FIVE_MINUTES
    bicycle_reaches(screen, first_stop)
    bicycle_stays(screen, first_stop, "at 5 minutes without Next")
    print("manual run: waits at 5 minutes")

    app.click(COMMAND6)
    second_stop = first_stop - FIVE_MINUTES
    bicycle_reaches(screen, second_stop)
    bicycle_stays(screen, second_stop, "at 10 minutes without Next")
    print("manual run: Next moves it on to 10 minutes, where it waits again")


def check_quit(screen, app):
    # The run is waiting at its 10-minute mark: Quit must end it at once.
    app.click(END)
    try:
        status = app.process.wait(10)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end within 10 s of Quit")
    expect(status == 0, f"the program ended with status {status}, not 0")
    print("quit: the program ended with status 0")


def report_failure(error, screen, app, shot):
    """Says what failed, saves the screen where asked, and shows what the program printed."""
    print(f"FAIL: {error}", file=sys.stderr)
    if screen and shot:
        screen.save(shot)
        print(f"screen saved to {shot}", file=sys.stderr)
    if app:
        with open(app.log, errors="replace") as log:
            print("the program's output:\n" + log.read(), file=sys.stderr)


def close(screen, app):
    if app:
        app.close()
    if screen:
        screen.close()


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    program = sys.argv[1]
    failure_shot = sys.argv[2] if len(sys.argv) > 2 else None
    missing = [tool for tool in ("Xvfb", "xdotool", "import") if not shutil.which(tool)]
    if missing:
        print("skipped: not installed: " + ", ".join(missing))
        return SKIP

    with tempfile.TemporaryDirectory() as workdir:
        os.chmod(workdir, 0o700)
        screen = app = None
        try:
            screen = Screen(workdir)
            app = Hirei(screen, program, os.path.join(workdir, "hirei.log"))
            check_window(screen, app)
            check_automatic_run(screen, app)
            check_manual_run(screen, app)
            check_quit(screen, app)
        except (Failure, subprocess.SubprocessError) as error:
            report_failure(error, screen, app, failure_shot)
            return 1
        finally:
            close(screen, app)
    return 0


if __name__ == "__main__":
    sys.exit(main())
