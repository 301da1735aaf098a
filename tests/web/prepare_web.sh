#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What the page's tests and its benchmark start from: the page built (the
# shipped page in build-web/page and the test build in build-web/page-test),
# and puppeteer-core and selenium-webdriver installed from the lock file in
# NPM_DIR, again only when the lock changes. Exits 77 (skipped) with the
# reason where emscripten, esbuild, Node.js or npm is missing; logs go to LOG_DIR.
#
# usage: prepare_web.sh SOURCE_DIR NPM_DIR LOG_DIR
set -eu
src=$(cd "$1" && pwd)
mkdir -p "$2" "$3"
npm_dir=$(cd "$2" && pwd)
log_dir=$(cd "$3" && pwd)
here="$src/tests/web"

skip() {
    echo "skipped: $*"
    exit 77
}
command -v emcc >/dev/null 2>&1 || skip "emcc is not installed (Debian's emscripten builds the page)"
command -v esbuild >/dev/null 2>&1 || skip "esbuild is not installed (it bundles the page's script from its modules)"
command -v node >/dev/null 2>&1 || skip "node is not installed"
command -v npm >/dev/null 2>&1 || skip "npm is not installed"
[ -f "$src/scripts/build-web.sh" ] || skip "this tree has no scripts/build-web.sh to build the page with"

# Tests that run side by side build and install here one at a time.
exec 9>"$npm_dir/.prepare.lock"
flock 9

echo "building the page: sh scripts/build-web.sh (log in $log_dir/build-web.log)"
if ! (cd "$src" && sh scripts/build-web.sh) >"$log_dir/build-web.log" 2>&1; then
    tail -n 40 "$log_dir/build-web.log"
    echo "FAIL: the page did not build"
    exit 1
fi
page="$src/build-web/page-test"
[ -f "$page/index.html" ] || { echo "FAIL: the build left no $page/index.html"; exit 1; }
echo "page: $(du -sb "$page" | cut -f1) bytes in $(find "$page" -type f | wc -l) files"
ls -l "$page" | tail -n +2 | awk '{ printf "    %10d %s\n", $5, $9 }'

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
