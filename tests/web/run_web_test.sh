#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page, installs the browser drivers from the lock file and runs
# a file of page scenarios in one engine: chromium, firefox or webkit. Exits 77
# (skipped) with the reason where emscripten, Node.js or the engine's browser
# is missing.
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
here="$src/tests/web"

skip() {
    echo "skipped: $*"
    exit 77
}
command -v emcc >/dev/null 2>&1 || skip "emcc is not installed (Debian's emscripten builds the page)"
command -v esbuild >/dev/null 2>&1 || skip "esbuild is not installed (it bundles the page's script from its modules)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"
case $engine in
chromium) [ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (Debian's chromium)" ;;
firefox) [ -x /usr/bin/firefox-esr ] || skip "/usr/bin/firefox-esr is not installed (Debian's firefox-esr)" ;;
webkit)
    [ -x /usr/bin/WebKitWebDriver ] || skip "/usr/bin/WebKitWebDriver is not installed (Debian's webkit2gtk-driver)"
    command -v Xvfb >/dev/null 2>&1 || skip "Xvfb is not installed (WebKitGTK draws on an X display)" ;;
*) echo "run_web_test.sh: no engine $engine (chromium, firefox, webkit)" >&2; exit 2 ;;
esac
[ -f "$src/scripts/build-web.sh" ] || skip "this tree has no scripts/build-web.sh to build the page with"

echo "building the page: sh scripts/build-web.sh (log in $out/build-web.log)"
if ! (cd "$src" && sh scripts/build-web.sh) >"$out/build-web.log" 2>&1; then
    tail -n 40 "$out/build-web.log"
    echo "FAIL: the page did not build"
    exit 1
fi
# The tests load the test build: the same page with window.hirei for reading the program's state.
page="$src/build-web/page-test"
[ -f "$page/index.html" ] || { echo "FAIL: the build left no $page/index.html"; exit 1; }
echo "page: $(du -sb "$page" | cut -f1) bytes in $(find "$page" -type f | wc -l) files"
ls -l "$page" | tail -n +2 | awk '{ printf "    %10d %s\n", $5, $9 }'

# puppeteer-core and selenium-webdriver as the lock file pins them, beside the
# output folder, shared by the engines and test files; again only when the
# lock changes. The web tests run one at a time, so they never install at once.
npm_dir="$(dirname "$root")/npm"
mkdir -p "$npm_dir"
if ! cmp -s "$here/package-lock.json" "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/puppeteer-core" ] ||
    [ ! -d "$npm_dir/node_modules/selenium-webdriver" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$npm_dir/"
    echo "npm ci in $npm_dir"
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund) || {
        rm -f "$npm_dir/package-lock.json"
        echo "FAIL: npm ci could not install the browser drivers"
        exit 1
    }
fi

exec node "$here/$test_file" "$engine" "$page" "$out" "$npm_dir"
