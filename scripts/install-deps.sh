#!/bin/sh
# Installs the Debian packages of the groups named, each only once: it does
# nothing when they are all there already.
#
#   build  building the program and opening its window
#   web    building the web page and serving it
#   test   what the tests use beyond those two: the sanitizer build, X and
#          Wayland displays, the browsers, the package checks
#
# usage: sh scripts/install-deps.sh GROUP...   (sh scripts/test.sh names all three)
#
# Where there is no apt-get or dpkg-query (not a Debian system), it names the
# Debian packages of the groups and checks for the commands they bring
# instead. It goes on when every command of build and web is there (the build
# itself reports a missing library) and stops when one is missing; a missing
# test tool is only named, since the tests that need it are skipped with the
# reason.
set -eu

# group, Debian package, a command it brings ("-" where it brings libraries,
# headers, fonts or plugins, which the build finds or misses itself)
table='
build cmake cmake
build ninja-build ninja
build g++ g++
build qt6-base-dev -
build qt6-base-dev-tools -
build qt6-base-private-dev -
build libgl-dev -
build libqt6svg6 -
build qt6-image-formats-plugins -
build fontconfig fc-match
build libfontconfig-dev -
build fonts-horai-umefont -
build fonts-ipafont-gothic -
web emscripten emcc
web esbuild esbuild
web nodejs node
web python3 python3
web python3-fonttools pyftsubset
web python3-brotli -
test clang clang++
test libclang-rt-14-dev -
test xvfb Xvfb
test xauth xauth
test xdotool xdotool
test x11-utils xwininfo
test openbox openbox
test imagemagick import
test dbus-daemon dbus-run-session
test at-spi2-core -
test python3-pyatspi -
test weston weston
test qt6-wayland -
test chromium chromium
test firefox-esr firefox-esr
test webkit2gtk-driver WebKitWebDriver
test npm npm
test desktop-file-utils desktop-file-validate
test appstream appstreamcli
test dpkg-dev dpkg-buildflags
test file file
test lintian lintian
test man-db man
test reuse reuse
test git git
test locales localedef
test valgrind valgrind
'

[ $# -gt 0 ] || { echo "usage: sh scripts/install-deps.sh build|web|test..." >&2; exit 2; }
for group in "$@"; do
    case $group in
    build | web | test) ;;
    *) echo "install-deps: no group $group (build, web, test)" >&2; exit 2 ;;
    esac
done

# The table's rows of the groups asked for, as "group package command".
rows=$(printf '%s\n' "$table" | while read -r group package command; do
    [ -n "$group" ] || continue
    for wanted in "$@"; do
        [ "$group" != "$wanted" ] || { echo "$group $package $command"; break; }
    done
done)
packages=$(printf '%s\n' "$rows" | cut -d' ' -f2 | tr '\n' ' ')

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
    missing_needed="" missing_tests=""
    for row in $(printf '%s\n' "$rows" | tr ' ' ':'); do
        group=${row%%:*} command=${row##*:}
        [ "$command" = - ] || command -v "$command" >/dev/null 2>&1 && continue
        case $group in
        test) missing_tests="$missing_tests $command" ;;
        *) missing_needed="$missing_needed $command" ;;
        esac
    done
    echo "install-deps: not a Debian system; the Debian packages of $* are: $packages" >&2
    [ -z "$missing_tests" ] || echo "install-deps: the tests that use these are skipped:$missing_tests" >&2
    if [ -n "$missing_needed" ]; then
        echo "install-deps: install first what README's Requirements name; missing:$missing_needed" >&2
        exit 1
    fi
    exit 0
fi

# shellcheck disable=SC2086
installed=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' $packages 2>/dev/null | sed -n 's/^ii *//p' | sed 's/:.*//')
# A command already on the path counts too: npm comes with some builds of
# nodejs, which then conflict with Debian's npm package.
missing=""
for row in $(printf '%s\n' "$rows" | tr ' ' ':'); do
    package=${row#*:} command=${row##*:}
    package=${package%:*}
    printf '%s\n' "$installed" | grep -qx "$package" && continue
    [ "$command" != - ] && command -v "$command" >/dev/null 2>&1 && continue
    missing="$missing $package"
done
[ -n "$missing" ] || exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages:$missing (as root: sh scripts/install-deps.sh $*)" >&2
    exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086
apt-get install -y -q --no-install-recommends $missing
