#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the browser page with emscripten into build-web/page: a folder of
# static files that opens from any web server and from file://. Targets
# named after the command are built in place of everything.
#
# usage: sh scripts/build-web.sh [TARGET...]
set -eu
cd "$(dirname "$0")/.."
command -v emcmake >/dev/null 2>&1 || { echo "build-web: emscripten is not installed (sh scripts/install-deps.sh build web)" >&2; exit 1; }
# Debian's emscripten finds its JavaScript parser among Debian's Node.js
# modules, which a Node.js from elsewhere does not search.
NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
export NODE_PATH
emcmake cmake --preset web >/dev/null
if [ $# -gt 0 ]; then
    cmake --build --preset web --target "$@"
else
    cmake --build --preset web
    echo "build-web: the page is in build-web/page"
fi
