#!/bin/sh
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the web page and serves it on this machine only, for a look in a
# browser. Usage: sh scripts/serve-web.sh [PORT]   (default 8000; Ctrl-C stops)
set -eu
cd "$(dirname "$0")/.."
port=${1:-8000}
sh scripts/install-deps.sh build web
sh scripts/build-web.sh
echo "hirei: serving build-web/page at http://127.0.0.1:$port/"
exec python3 -m http.server --bind 127.0.0.1 --directory build-web/page "$port"
