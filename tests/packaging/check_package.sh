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
    need cmake appstreamcli desktop-file-validate od timeout
    prefix=$scratch/root/usr
    cmake --install "$build" --prefix "$prefix" >"$scratch/install.log"
    ;;
deb)
    need cpack dpkg-deb dpkg-parsechangelog appstreamcli desktop-file-validate od timeout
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
    # The main command and each action's, as a desktop starts them: each
    # must start the installed program and keep its window open.
    mkdir -m 700 "$scratch/xdg-runtime"
    sed -n 's/^Exec=//p' "$desktop" >"$scratch/commands"
    [ -s "$scratch/commands" ] || fail "$desktop has no Exec line"
    while IFS= read -r command; do
        program=${command##* }
        [ -x "$prefix/bin/$program" ] || fail "Exec=$command does not end in an installed program"
        status=0
        PATH=$prefix/bin:$PATH QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 XDG_RUNTIME_DIR=$scratch/xdg-runtime \
            timeout 3 sh -c "$command" </dev/null >"$scratch/run.log" 2>&1 || status=$?
        [ $status -eq 124 ] || fail "Exec=$command ended at once with status $status: $(cat "$scratch/run.log")"
    done <"$scratch/commands"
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

# The manual page and the licence.
man=$prefix/share/man/man1/hirei.1.gz
[ -f "$man" ] && gzip -dc "$man" | grep -q '^\.TH HIREI 1' || fail "$man is missing or not a manual page"
copyright=$prefix/share/doc/hirei/copyright
[ -f "$copyright" ] && grep -q '^License: GPL-3.0-or-later$' "$copyright" || fail "$copyright is missing or names no licence"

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
    # Each wanted relation, with its alternatives, without version bounds.
    depends=$(dpkg-deb -f "$deb" Depends)
    for relation in libqt6widgets6 libqt6gui6 libqt6core6 'fonts-horai-umefont | fonts-ipafont-gothic'; do
        echo "$depends" | tr ',' '\n' | sed 's/ *([^)]*)//g; s/^ *//; s/ *$//' | grep -qxF "$relation" ||
            fail "Depends lacks $relation: $depends"
    done

    # The changelog's latest entry, the manual page and the metainfo's
    # releases all know the package's version.
    version=$(dpkg-deb -f "$deb" Version)
    changelog=$prefix/share/doc/hirei/changelog.Debian.gz
    if [ -f "$changelog" ]; then
        latest=$(gzip -dc "$changelog" | dpkg-parsechangelog -l - -S Version)
        [ "$latest" = "$version" ] || fail "the changelog's latest version $latest is not the package's $version"
    else
        fail "$changelog is missing"
    fi
    upstream=${version%-*}
    gzip -dc "$man" | grep -q "^\.TH HIREI 1 .* \"hirei $upstream\"" || fail "the manual page is not of version $upstream"
    grep -q "<release version=\"$upstream\"" "$metainfo" || fail "the metainfo has no release $upstream"
fi

if [ $failures -ne 0 ]; then
    echo "$failures check(s) failed in $scratch/root" >&2
    exit 1
fi
echo "$mode: all files in place under $prefix"
