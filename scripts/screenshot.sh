#!/bin/sh
# Makes docs/screenshot.png: the window under Xvfb after a run of the bicycle
# and the walker with every check box ticked.
#
# usage: sh scripts/screenshot.sh [PROGRAM] [OUTPUT]
#   PROGRAM defaults to build/src/app/hirei, OUTPUT to docs/screenshot.png.
set -eu
cd "$(dirname "$0")/.."
program=$(realpath -m "${1:-build/src/app/hirei}")
output=${2:-docs/screenshot.png}

if [ "${HIREI_SCREENSHOT_DISPLAY:-}" = "" ]; then
    for tool in xvfb-run xdotool import; do
        command -v "$tool" >/dev/null || { echo "screenshot: $tool is not installed" >&2; exit 1; }
    done
    [ -x "$program" ] || { echo "screenshot: no program at $program (build it first)" >&2; exit 1; }
    mkdir -p "$(dirname "$output")"
    HIREI_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        sh "$0" "$program" "$(realpath "$output")"
fi

# From here on inside Xvfb.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
export LC_ALL=C.UTF-8
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
left=143 top=111  # the client area's place on the screen

"$program" &
pid=$!
trap 'kill $pid 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^４\.比例と反比例 \(by Tavrin\)$' | head -n 1)

click() {  # the centre of a control: left top width height in the client area
    xdotool mousemove --sync $((left + $1 + $3 / 2)) $((top + $2 + $4 / 2)) click 1
}

colour_at() {  # the colour of one pixel of the client area, as #RRGGBB
    import -window root -crop "1x1+$((left + $1))+$((top + $2))" -depth 8 txt:- | grep -o '#[0-9A-F]\{6\}' | head -n 1
}

for box in "96 312" "96 344" "96 376" "152 376" "96 280" "152 344"; do  # Check1 to Check6
    # shellcheck disable=SC2086
    click $box 17 17
done
click 8 168 81 41  # Command2: bicycle and walker, automatic

# The run is over when the bicycle has reached the far end of the road.
tries=0
until [ "$(colour_at 249 118)" = "#FFFF00" ]; do
    tries=$((tries + 1))
    [ $tries -lt 600 ] || { echo "screenshot: the run did not finish" >&2; exit 1; }
    sleep 0.1
done
sleep 0.5
xdotool mousemove 0 0
sleep 0.2
import -window "$window" -strip "png:$2"
echo "screenshot: wrote $2"
