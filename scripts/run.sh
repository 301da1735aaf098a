#!/bin/sh
# Builds the program (configuring build/ only the first time) and opens its
# window.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
exec build/src/app/hirei
