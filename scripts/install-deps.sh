#!/bin/sh
# Installs the Debian packages that building, running and testing hirei need.
# Safe to run again: it does nothing when every package is already there.
set -eu

packages="
cmake
ninja-build
g++
clang
libclang-rt-14-dev
qt6-base-dev
qt6-base-dev-tools
libgl-dev
libqt6svg6
qt6-image-formats-plugins
fonts-horai-umefont
fonts-ipafont-gothic
fontconfig
libfontconfig-dev
xvfb
xauth
xdotool
x11-utils
imagemagick
desktop-file-utils
appstream
dpkg-dev
file
valgrind
locales
python3
reuse
lintian
man-db
emscripten
chromium
nodejs
python3-fonttools
python3-brotli
"

missing=""
for p in $packages; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
        missing="$missing $p"
    fi
done

# npm comes with some builds of nodejs and is a package of its own in Debian's.
if ! command -v npm >/dev/null 2>&1; then
    missing="$missing npm"
fi

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages:$missing (run as root to install them)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
