#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command on an Xvfb display of its own (the first free one, which
# Xvfb picks itself), with Qt's X platform, on a screen of 1024 x 768 unless
# HIREI_X_SCREEN names another (as Xvfb's -screen does: 640x480x24). Exits
# 77 (skipped) without Xvfb.
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
dir=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 5 -screen 0 "${HIREI_X_SCREEN:-1024x768x24}" -nolisten tcp 5>"$dir/display" 2>"$dir/log" &
server=$!
read -r display <"$dir/display" || { cat "$dir/log"; exit 1; }
DISPLAY=":$display" QT_QPA_PLATFORM=xcb "$@"
