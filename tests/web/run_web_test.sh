#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page, installs puppeteer-core from the lock file and runs the
# page's tests in headless Chromium. Exits 77 (skipped) with the reason where
# emscripten, Chromium or Node.js is missing.
#
# usage: run_web_test.sh SOURCE_DIR OUTPUT_DIR [SCRIPT]
#   SCRIPT: the test script in tests/web to run, page_test.mjs unless named.
set -eu
src=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
here="$src/tests/web"

skip() {
    echo "skipped: $*"
    exit 77
}
command -v emcc >/dev/null 2>&1 || skip "emcc is not installed (Debian's emscripten builds the page)"
command -v esbuild >/dev/null 2>&1 || skip "esbuild is not installed (it bundles the page's script from its modules)"
[ -x /usr/bin/chromium ] || skip "/usr/bin/chromium is not installed (Debian's chromium runs the page)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"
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

# puppeteer-core as the lock file pins it, in the build folder; again only when the lock changes.
npm_dir="$out/npm"
mkdir -p "$npm_dir"
if ! cmp -s "$here/package-lock.json" "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules/puppeteer-core" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$npm_dir/"
    echo "npm ci in $npm_dir"
    (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund) || {
        rm -f "$npm_dir/package-lock.json"
        echo "FAIL: npm ci could not install puppeteer-core"
        exit 1
    }
fi

exec node "$here/${3:-page_test.mjs}" "$page" "$out" "$npm_dir"
