#!/bin/sh
# Installs the build into a scratch root, either with `cmake --install` or by
# unpacking the Debian package that CPack makes, and checks that a desktop
# would find the program, its menu entry, its icons and its metainfo there.
#
# usage: check_package.sh install|deb BUILD_DIR SCRATCH_DIR APP_ID
set -eu

mode=$1 build=$2 scratch=$3 id=$4
skip=77
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit $skip; }
    done
}

rm -rf "$scratch"
mkdir -p "$scratch"

case $mode in
install)
    need cmake appstreamcli desktop-file-validate od
    prefix=$scratch/root/usr
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
    ;;
deb)
    need cpack dpkg-deb appstreamcli desktop-file-validate od
    cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log"
    set -- "$scratch"/out/*.deb
    [ $# -eq 1 ] && [ -f "$1" ] || { echo "FAIL: cpack made no single .deb: $*" >&2; cat "$scratch/cpack.log" >&2; exit 1; }
    deb=$1
    dpkg-deb -x "$deb" "$scratch/root"
    prefix=$scratch/root/usr
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

# The program: an executable ELF file.
bin=$prefix/bin/hirei
if [ -f "$bin" ] && [ -x "$bin" ]; then
    [ "$(od -An -c -N4 "$bin" | tr -d ' ')" = "177ELF" ] || fail "$bin is not an ELF executable"
    if command -v readelf >/dev/null 2>&1 && readelf -d "$bin" | grep -q -e RPATH -e RUNPATH; then
        fail "$bin carries a library search path: $(readelf -d "$bin" | grep -e RPATH -e RUNPATH)"
    fi
else
    fail "$bin is missing or not executable"
fi

# The menu entry, valid, naming a program and an icon that are installed.
desktop=$prefix/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    case $out in *error:* | *warning:*) fail "desktop-file-validate: $out" ;; esac
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not an installed program"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
else
    fail "$desktop is missing"
    icon=$id
fi

# The icons, each PNG of the size its folder says, and the scalable one.
png_size() {
    # width and height from the IHDR chunk, big-endian at bytes 16 and 20
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
for size in 16 22 24 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png
    if [ -f "$png" ]; then
        [ "$(png_size "$png")" = "${size}x$size" ] || fail "$png is $(png_size "$png"), not ${size}x$size"
    else
        fail "$png is missing"
    fi
done
svg=$prefix/share/icons/hicolor/scalable/apps/$icon.svg
[ -f "$svg" ] && grep -q '<svg' "$svg" || fail "$svg is missing or not SVG"

# The metainfo, valid together with the rest of the tree (its launchable
# must name the installed desktop entry).
metainfo=$prefix/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "$metainfo is missing"
out=$(appstreamcli validate-tree --no-net "$scratch/root" 2>&1) || fail "appstreamcli validate-tree: $out"

if [ "$mode" = deb ]; then
    # Everything under /usr, nothing from a build-time prefix such as /usr/local.
    stray=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v -e '^\./usr/' -e '^\./$' -e '^\./usr$' || true)
    [ -z "$stray" ] || fail "files outside /usr: $stray"
    dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -q '^\./usr/local/' && fail "files under /usr/local"

    [ "$(dpkg-deb -f "$deb" Package)" = hirei ] || fail "Package is not hirei"
    if command -v dpkg >/dev/null 2>&1; then
        [ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is not this machine's"
    fi
    depends=$(dpkg-deb -f "$deb" Depends)
    for package in libqt6widgets6 libqt6gui6 libqt6core6 fonts-ipafont-gothic; do
        echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$package" || fail "Depends lacks $package: $depends"
    done
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed in $scratch/root" >&2
    exit 1
fi
echo "$mode: all files in place under $prefix"
