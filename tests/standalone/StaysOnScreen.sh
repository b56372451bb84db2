#!/usr/bin/env bash
# The standalone app on a small screen (1400 x 1100, as on a laptop) keeps its window inside it: opened at a stored
# scale of 150 % it shrinks to fit, and its resize corner dragged towards the screen's edge stops there, so the
# corner stays within reach. Arguments: the app, the settings writer, the folder for the screenshots.
set -euo pipefail
app=$1 settings=$2 shots=$3

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
mkdir -p "$home/.config"
rm -rf "$shots"
mkdir -p "$shots"
export app shots open_app="$(dirname "${BASH_SOURCE[0]}")/OpenApp.sh" screen_w=1400 screen_h=1100

# Sourced in each session: fails when the window leaves the screen. Arguments: what was done.
export inside='
    ((X >= 0 && Y >= 0 && X + WIDTH <= screen_w && Y + HEIGHT <= screen_h)) ||
        { echo "$1: window ${WIDTH} x ${HEIGHT} at ${X},${Y} leaves the ${screen_w} x ${screen_h} screen"; exit 1; }'

"$settings" 150 > /dev/null
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash -c '
    set -euo pipefail
    source "$open_app"
    import -window root "$shots/opened-at-150.png"
    echo "stored 150 %: window ${WIDTH} x ${HEIGHT} at ${X},${Y}"
    set -- "opened at 150 %"; eval "$inside"
'

"$settings" 75 > /dev/null
xvfb-run -a -s "-screen 0 ${screen_w}x${screen_h}x24" bash -c '
    set -euo pipefail
    source "$open_app"
    # Lower on the screen, so that the corner dragged to the right edge would carry the bottom past the screen.
    xdotool windowmove "$window" 60 150
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
    before_h=$HEIGHT
    # The panel fills the window below its title bar, inside an even border; its resize corner is at its bottom
    # right.
    border=$(((WIDTH - 1090) / 2))
    xdotool mousemove $((X + WIDTH - border - 4)) $((Y + HEIGHT - border - 4))
    sleep 0.2
    xdotool mousedown 1
    for step in $(seq 10); do
        xdotool mousemove $((X + WIDTH - border - 4 + step * (screen_w - X - WIDTH) / 10)) $((Y + HEIGHT - border - 4))
        sleep 0.1
    done
    xdotool mousemove $((screen_w - 1)) $((Y + HEIGHT - border - 4))
    sleep 0.3
    xdotool mouseup 1
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    import -window root "$shots/corner-dragged.png"
    echo "corner dragged: window ${WIDTH} x ${HEIGHT} at ${X},${Y} (${before_h} high before)"
    set -- "corner dragged"; eval "$inside"
    ((HEIGHT > before_h)) || { echo "the window did not grow"; exit 1; }
'
