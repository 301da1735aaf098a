#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page, installs the browser drivers from the lock file and runs
# a file of page scenarios in one engine: chromium, firefox or webkit. Exits 77
# (skipped) with the reason where emscripten, Node.js or the engine's browser
# is missing. The drivers go to the folder "npm" beside OUTPUT_DIR, shared by
# the engines and test files.
#
# usage: run_web_test.sh SOURCE_DIR OUTPUT_DIR ENGINE [TEST_FILE]
#   TEST_FILE: a file of scenarios in tests/web (page_test.mjs unless named)
set -eu
[ $# -ge 3 ] || { echo "usage: run_web_test.sh SOURCE_DIR OUTPUT_DIR chromium|firefox|webkit [TEST_FILE]" >&2; exit 2; }
src=$(cd "$1" && pwd)
engine=$3
test_file=${4:-page_test.mjs}
mkdir -p "$2/$engine"
root=$(cd "$2" && pwd)
out="$root/$engine"
npm_dir="$(dirname "$root")/npm"
here="$src/tests/web"

skip() {
    echo "skipped: $*"
    exit 77
}
case $engine in
chromium) [ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (Debian's chromium)" ;;
firefox) [ -x /usr/bin/firefox-esr ] || skip "/usr/bin/firefox-esr is not installed (Debian's firefox-esr)" ;;
webkit)
    [ -x /usr/bin/WebKitWebDriver ] || skip "/usr/bin/WebKitWebDriver is not installed (Debian's webkit2gtk-driver)"
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (WebKitGTK draws on an X display)" ;;
*) echo "run_web_test.sh: no engine $engine (chromium, firefox, webkit)" >&2; exit 2 ;;
esac

sh "$here/prepare_web.sh" "$src" "$npm_dir" "$out"
# The tests load the test build: the same page with window.hirei for reading the program's state.
exec node "$here/$test_file" "$engine" "$src/build-web/page-test" "$out" "$npm_dir"
