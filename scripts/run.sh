#!/bin/sh
# Builds the program and opens its window.
set -eu
cd "$(dirname "$0")/.."
sh scripts/build.sh
exec build/src/app/hirei
