#!/bin/sh
# Installs what the build needs and builds into a build directory, build/
# unless named, configuring it with the given CMake options. It configures
# only a new directory or one whose options have changed; otherwise Ninja
# runs CMake again by itself when a CMake file has changed.
#
# usage: sh scripts/build.sh [DIR [CMAKE_OPTION...]]
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh build

dir=${1:-build}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- -DCMAKE_BUILD_TYPE=RelWithDebInfo

wanted="${CC:-} ${CXX:-} $*"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/configured-with" 2>/dev/null)" != "$wanted" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
    printf '%s\n' "$wanted" >"$dir/configured-with"
fi
cmake --build "$dir"
