#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's benchmark: builds the test page, installs the browser drivers,
# and runs bench/web/page_bench.mjs in Debian's headless Chromium.
# A benchmark prints numbers; it passes no judgement.
#
# usage: sh bench/web/page-bench.sh
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
[ -x /usr/bin/chromium ] || { echo "page-bench: /usr/bin/chromium is not installed (Debian's chromium)" >&2; exit 1; }
out="$src/build-web/bench"
mkdir -p "$out"
sh "$src/tests/web/prepare_web.sh" "$src" "$out/npm" "$out" >"$out/prepare.log" 2>&1 || {
    cat "$out/prepare.log"
    exit 1
}
exec node "$src/bench/web/page_bench.mjs" "$src/build-web/page-test" "$out/npm"
