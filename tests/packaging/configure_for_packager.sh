#!/bin/sh
# Configures the source tree as a packager would, with BUILD_TESTING off and
# Qt Test made unfindable: configuring must succeed and print nothing
# alarming, leave out every test and the benchmark, and keep Qt away from
# the libraries that know no toolkit.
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
# The number texts, the graph and the run know no toolkit: Qt's headers are
# not on their compilers' include paths.
for plain in format graph run; do
    grep '"file":' "$scratch/compile_commands.json" | grep -q "/src/$plain/" ||
        fail "no compile command for src/$plain"
    sed -n "/\"command\":/h; /\"file\": \".*\/src\/$plain\//{x;p}" "$scratch/compile_commands.json" |
        grep -q -i 'qt6' && fail "src/$plain is compiled with Qt's headers"
done
[ "$(ctest --test-dir "$scratch" -N | sed -n 's/^Total Tests: //p')" = 0 ] || fail "tests are registered"

if [ $failures -ne 0 ]; then
    exit 1
fi
echo "a packager's configuration builds the program alone"
