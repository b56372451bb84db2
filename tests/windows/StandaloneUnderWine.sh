#!/usr/bin/env bash
# Starts the Windows standalone app under Wine on Xvfb, checks that its window opens and keeps a screenshot of it.
# Arguments: wine64, the Wine prefix, the app, the screenshot to write.
set -euo pipefail
wine=$1 exe=$3 shot=$4
export WINEPREFIX=$2 WINEDEBUG=-all shot

source "$(dirname "${BASH_SOURCE[0]}")/AppUnderWine.sh"
mkdir -p "$(dirname "$shot")"
rm -f "$shot"

xvfb-run -a -s "-screen 0 1920x1600x24" bash -c '
    set -euo pipefail
    source "$open_app"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shot"
    echo "window ${WIDTH} x ${HEIGHT}, screenshot $shot"
    # The editor at its smallest scale is 581 x 464 pixels.
    (( WIDTH >= 581 && HEIGHT >= 464 )) || { echo "window $WIDTH x $HEIGHT is smaller than the panel"; exit 1; }
'
