#!/bin/sh
# Installs what building the program needs and builds one of the presets in
# CMakePresets.json: "default" (into build/) unless another is named, such
# as "sanitize" (build-sanitize/). Configuring an existing build folder again
# takes a moment and picks up a change of the presets.
#
# usage: sh scripts/build.sh [PRESET]
set -eu
cd "$(dirname "$0")/.."
preset=${1:-default}
sh scripts/install-deps.sh build
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
