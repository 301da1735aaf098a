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
sh scripts/build.sh default
rm -f build/test-results.xml
ctest --preset default -j "$jobs" --output-junit "$PWD/build/test-results.xml" || status=1

sh scripts/build.sh sanitize
seconds=$(sed -n 's/^HIREI_FUZZ_SECONDS:STRING=//p' build-sanitize/CMakeCache.txt)
echo "Sanitizer build: fuzz_number_text fuzzes the number texts for $seconds s alongside the other tests."
rm -f build-sanitize/test-results.xml
ctest --preset sanitize -j "$jobs" --output-junit "$PWD/build-sanitize/test-results.xml" || status=1

sh scripts/count-tests.sh build/test-results.xml build-sanitize/test-results.xml || status=1
exit $status
