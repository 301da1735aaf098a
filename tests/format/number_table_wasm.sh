#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the number table in the web build (build-web/), whose C++ library
# lacks the floating-point to_chars and from_chars, runs it under Node.js and
# compares it line by line with the native build's table.
# Usage: number_table_wasm.sh NATIVE_TABLE SOURCE_DIR WORK_DIR
# Exits 77, skipped, where emscripten or node is missing.
set -eu
native=$1
src=$2
work=$3

for tool in emcmake node; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

mkdir -p "$work"
if ! (cd "$src" && sh scripts/build-web.sh number_table) >"$work/build.log" 2>&1; then
    tail -n 40 "$work/build.log"
    echo "FAIL: the web build did not build the number table"
    exit 1
fi
"$native" > "$work/native.txt"
node "$src/build-web/tests/format/number_table.js" > "$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
    echo "the emscripten build's number table differs from the native one:"
    diff "$work/native.txt" "$work/wasm.txt" | head -n 40
    exit 1
fi
echo "$(wc -l < "$work/native.txt") lines alike"
