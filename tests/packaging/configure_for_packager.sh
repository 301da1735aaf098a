#!/bin/sh
# Configures the source tree as a packager would, with BUILD_TESTING off and
# Qt Test made unfindable: configuring must succeed and print nothing
# alarming, leave out every test and the benchmark, and ask Qt's code
# generators only about the targets that hold Qt classes.
#
# usage: configure_for_packager.sh SOURCE_DIR SCRATCH_DIR GENERATOR
set -eu

source=$1 scratch=$2 generator=$3
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

rm -rf "$scratch"
if ! cmake -S "$source" -B "$scratch" -G "$generator" -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON --no-warn-unused-cli >"$scratch.log" 2>&1; then
    cat "$scratch.log" >&2
    echo "FAIL: configuring without the tests failed" >&2
    exit 1
fi
grep -n -i -e 'could not find' -e 'warning' -e 'error' -e 'not found' "$scratch.log" >&2 &&
    fail "configuring printed the lines above"

cmake --build "$scratch" --target help >"$scratch/targets" || fail "the build lists no targets"
targets=$(sed -n 's/^\([^:]*\): .*/\1/p' "$scratch/targets")
echo "$targets" | grep -x -e 'hirei' >/dev/null || fail "no program target: $targets"
echo "$targets" | grep -x -e 'test_.*' -e 'hirei-bench' -e 'end_probe' -e 'fuzz_.*' >&2 &&
    fail "a test or the benchmark is built without BUILD_TESTING"
for plain in hirei hirei_app hirei_format hirei_graph hirei_run; do
    echo "$targets" | grep -qx "${plain}_autogen" && fail "$plain is run through Qt's code generators"
done
[ "$(ctest --test-dir "$scratch" -N | sed -n 's/^Total Tests: //p')" = 0 ] || fail "tests are registered"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "a packager's configuration builds the program alone"
