#!/bin/sh
# One full run of the window under valgrind's memcheck: an automatic
# two-mover run at speed "01" with every box ticked, then an ordinary return
# from main so that every leak shows. Exits non-zero on any memory error or
# any block definitely lost that the suppressions do not name.
#
#   valgrind/memcheck.sh BUILD_DIR [extra valgrind options...]
#
# BUILD_DIR is a configured build tree of this repository; the driver
# (hirei-bench --memcheck-run) is built in it first. Runs headless unless
# QT_QPA_PLATFORM says otherwise.
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [valgrind options...]" >&2
    exit 2
fi
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)

command -v valgrind >/dev/null || { echo "$0: valgrind is not installed (apt-get install valgrind)" >&2; exit 2; }
cmake --build "$build" --target hirei-bench

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec valgrind --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=1 \
    --suppressions="$here/qt.supp" "$@" \
    "$build/bench/hirei-bench" --memcheck-run
