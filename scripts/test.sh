#!/bin/sh
# Builds the program and runs every test: first the normal build, then a
# second build with clang under AddressSanitizer and UndefinedBehaviorSanitizer,
# which also runs the fuzzer for a bounded time. Each CTest run prints its own
# summary; the last line counts the tests of both runs, as
# "N passed, N failed" (and ", N skipped" when some could not run). Exits
# non-zero when a test fails.
set -eu
cd "$(dirname "$0")/.."
jobs=$(nproc)
status=0

sh scripts/install-deps.sh build web test
sh scripts/build.sh
rm -f build/test-results.xml
ctest --test-dir build --output-on-failure -j "$jobs" --output-junit "$PWD/build/test-results.xml" || status=1

CC=clang CXX=clang++ sh scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DHIREI_SANITIZE=ON -DHIREI_FUZZ=ON
seconds=$(sed -n 's/^HIREI_FUZZ_SECONDS:STRING=//p' build-sanitize/CMakeCache.txt)
echo "Sanitizer build: fuzz_number_text fuzzes the number texts for $seconds s alongside the other tests."
rm -f build-sanitize/test-results.xml
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
        --output-junit "$PWD/build-sanitize/test-results.xml" || status=1

sh scripts/count-tests.sh build/test-results.xml build-sanitize/test-results.xml || status=1
exit $status
