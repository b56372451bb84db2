#!/usr/bin/env bash
# Starts the Windows standalone app under Wine on Xvfb, checks that its window opens and keeps a screenshot of it.
# Arguments: wine64, the Wine prefix, the app, the screenshot to write.
set -euo pipefail
export wine=$1 WINEPREFIX=$2 app=$3 shot=$4 WINEDEBUG=-all
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
# A Wine session started by a program without a display (the host) has no window driver for the app; the tests
# take turns with the prefix, so one that lingers is waited for.
"$(dirname "$wine")/wineserver" -w
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
export log

xvfb-run -a -s "-screen 0 1920x1600x24" bash -c '
    set -euo pipefail
    "$wine" "$app" > "$log" 2>&1 &
    pid=$!
    trap "kill $pid 2> /dev/null || true; \"\$(dirname \"\$wine\")/wineserver\" -k 2> /dev/null || true" EXIT
    window=""
    for _ in $(seq 300); do
        window="$(xdotool search --onlyvisible --name "^Vexmor$" 2> /dev/null | head -1 || true)"
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || { echo "no Vexmor window appeared"; cat "$log"; exit 1; }
    sleep 5 # the first paints
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shot"
    echo "window ${WIDTH} x ${HEIGHT}, screenshot $shot"
    # The editor at its smallest scale is 581 x 464 pixels.
    (( WIDTH >= 581 && HEIGHT >= 464 )) || { echo "window $WIDTH x $HEIGHT is smaller than the panel"; exit 1; }
'
