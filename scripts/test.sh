#!/bin/sh
# Builds the program and runs every test: first the normal build, then a
# second build with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# which also runs the fuzzer for a bounded time. Exits non-zero when a test fails.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
jobs=$(nproc)

ctest --test-dir build --output-on-failure -j "$jobs"

CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DHIREI_SANITIZE=ON -DHIREI_FUZZ=ON
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
