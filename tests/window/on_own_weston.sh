#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs a command in a Wayland session of its own: weston's headless backend
# on a socket and a runtime directory of its own, with Qt's Wayland
# platform. Exits 77 (skipped) without weston or Qt's Wayland plugin.
set -u
command -v weston >/dev/null 2>&1 || { echo "weston is not installed"; exit 77; }
plugin=$(ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so 2>/dev/null | head -n 1)
[ -n "$plugin" ] || { echo "Qt's Wayland platform plugin (qt6-wayland) is not installed"; exit 77; }
dir=$(mktemp -d)
chmod 700 "$dir"
server=
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$dir"' EXIT
socket=hirei-wayland
XDG_RUNTIME_DIR="$dir" weston --backend=headless-backend.so --socket="$socket" --idle-time=0 \
    >"$dir/log" 2>&1 &
server=$!
tries=0
while [ ! -S "$dir/$socket" ]; do
    if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "weston did not start:"
        cat "$dir/log"
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
# The headless backend has no seat: no keyboard, so no window gets the
# keyboard focus, and Qt's Wayland input method, which asks the seat for its
# text input, fails on the first focused box; the compose input method has
# no such need.
XDG_RUNTIME_DIR="$dir" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
