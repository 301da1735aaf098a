#!/bin/sh
# Rebuilds the drawing tools and regenerates every file under assets/.
# Usage: tools/make-art/make-art.sh [build-dir]   (default /tmp/art)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-/tmp/art}

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
"$build/make_landscape" "$root/assets/landscape.jpg"
"$build/render_icon" "$root/assets/icons/hirei.svg" "$root/assets/icons/hicolor" "$root/assets/icons/web"
