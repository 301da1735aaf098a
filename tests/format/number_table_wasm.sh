#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the number table with emscripten, whose C++ library lacks the
# floating-point to_chars and from_chars, runs it under Node.js and compares
# it line by line with the native build's table.
# Usage: number_table_wasm.sh NATIVE_TABLE WORK_DIR INCLUDE_DIR SOURCES...
# Exits 77, skipped, where emcc or node is missing.
set -eu
native=$1
work=$2
include=$3
shift 3

for tool in emcc node; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

mkdir -p "$work"
# One file, the WebAssembly inside: Node.js then needs nothing beside it.
emcc -std=c++20 -O1 -sSINGLE_FILE=1 -I "$include" "$@" -o "$work/number_table.js"
"$native" > "$work/native.txt"
node "$work/number_table.js" > "$work/wasm.txt"
if ! cmp -s "$work/native.txt" "$work/wasm.txt"; then
    echo "the emscripten build's number table differs from the native one:"
    diff "$work/native.txt" "$work/wasm.txt" | head -n 40
    exit 1
fi
echo "$(wc -l < "$work/native.txt") lines alike"
