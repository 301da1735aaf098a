#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the built program where it cannot open its window, and where no
# Japanese face is installed. Without a display or a platform plugin it must
# say in one line what is missing and exit 1, not abort; with only a Latin
# face it must say once which packages bring a Japanese one, and run.
#
# usage: start_test.sh PROGRAM SCRATCH_DIR
set -u
program=$1 scratch=$2
failures=0
command -v timeout >/dev/null 2>&1 || { echo "SKIP: timeout is not installed"; exit 77; }
rm -rf "$scratch"
mkdir -p "$scratch/runtime"
chmod 700 "$scratch/runtime"

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# cannot_start NAME PATTERN ENV...: the program run with ENV (DISPLAY and
# WAYLAND_DISPLAY unset besides) prints one line matching PATTERN, exits 1.
cannot_start() {
    name=$1 pattern=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$scratch/runtime" "$@" \
        timeout 20 "$program" >"$scratch/out" 2>"$scratch/err"
    status=$?
    lines=$(cat "$scratch/out" "$scratch/err" | wc -l)
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines of output, not one"
    grep -q -e "$pattern" "$scratch/err" || fail "$name: no line matching '$pattern'"
    echo "$name: $(cat "$scratch/err" "$scratch/out")"
}

cannot_start "no DISPLAY" '^hirei: cannot start: .*X display.*DISPLAY is not set$' QT_QPA_PLATFORM=xcb
cannot_start "no X server" '^hirei: cannot start: .*X display.*":9876" cannot be reached$' QT_QPA_PLATFORM=xcb DISPLAY=:9876
cannot_start "no such plugin" '^hirei: cannot start: .*platform plugin.*"no-such-platform"' QT_QPA_PLATFORM=no-such-platform
cannot_start "no Wayland server" '^hirei: cannot start: .*Wayland display.*"no-such-wayland" cannot be reached$' \
    QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=no-such-wayland

# Fontconfig with nothing but the Latin faces of DejaVu.
latin=/usr/share/fonts/truetype/dejavu
if [ -d "$latin" ]; then
    cat >"$scratch/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$latin</dir>
  <cachedir>$scratch/font-cache</cachedir>
</fontconfig>
CONF
    FONTCONFIG_FILE="$scratch/fonts.conf" QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" \
        timeout 3 "$program" >"$scratch/out" 2>"$scratch/err"
    status=$?
    [ "$status" -eq 124 ] || fail "only a Latin face: exit status $status before the time was up"
    said=$(grep -c 'fonts-horai-umefont or fonts-ipafont-gothic' "$scratch/err")
    [ "$said" -eq 1 ] || fail "only a Latin face: the packages named $said times, not once"
    cat "$scratch/err"
else
    echo "SKIP (part): $latin is not there for the case of only a Latin face"
fi

# And with the system's faces, where they write Japanese, nothing is said.
command -v fc-list >/dev/null 2>&1 && [ -n "$(fc-list :lang=ja family)" ] || { echo "no Japanese face on this system"; exit "$failures"; }
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime" timeout 3 "$program" >"$scratch/out" 2>"$scratch/err"
if grep -q 'fonts-horai-umefont' "$scratch/err"; then
    fail "the system's faces: the packages named although a Japanese face is installed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "all cases passed"
