#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The page's benchmark: builds the page, installs the browser drivers, and
# prints the two-mover run's pacing and the main thread's busy share at "20"
# and "01" with Chromium's processor slowed 1, 4 and 6 times, then the
# desktop's figures beside them: from hirei-bench's output in FILE, or
# measured now by build/bench/hirei-bench where it is built (headless only).
# A benchmark prints numbers; it passes no judgement.
#
# usage: sh bench/web/page-bench.sh [--desktop FILE]
set -eu
src=$(cd "$(dirname "$0")/../.." && pwd)
desktop=
if [ "${1:-}" = --desktop ]; then
    [ $# -ge 2 ] || { echo "usage: page-bench.sh [--desktop FILE]" >&2; exit 2; }
    desktop=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
fi
[ -x /usr/bin/chromium ] || { echo "page-bench: /usr/bin/chromium is not installed (Debian's chromium)" >&2; exit 1; }
out="$src/build-web/bench"
mkdir -p "$out"
sh "$src/tests/web/prepare_web.sh" "$src" "$out/npm" "$out" >"$out/prepare.log" 2>&1 || {
    cat "$out/prepare.log"
    exit 1
}
if [ -z "$desktop" ] && [ -x "$src/build/bench/hirei-bench" ]; then
    desktop="$out/desktop-figures.txt"
    echo "desktop: QT_QPA_PLATFORM=offscreen build/bench/hirei-bench --figures (about half a minute)"
    QT_QPA_PLATFORM=offscreen "$src/build/bench/hirei-bench" --figures >"$desktop" 2>&1 || {
        cat "$desktop"
        exit 1
    }
fi
exec node "$src/bench/web/page_bench.mjs" "$src/build-web/page-test" "$out/npm" ${desktop:+"$desktop"}
