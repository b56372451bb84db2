#!/usr/bin/env bash
# Starts the standalone app under Xvfb with a stored window scale, checks that its window opens at that scale and
# keeps a screenshot of it. Arguments: the app, the settings writer, the scale, the screenshot to write.
set -euo pipefail
app=$1 settings=$2 scale=$3 shot=$4

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
mkdir -p "$home/.config"
"$settings" "$scale" > /dev/null

export open_app="$(dirname "${BASH_SOURCE[0]}")/OpenApp.sh"
# The window at this scale: the design size 1454 x 1162 times the scale, in whole pixels.
export want_w=$((scale * 1454 / 100)) want_h=$((scale * 1162 / 100)) app shot
mkdir -p "$(dirname "$shot")"
rm -f "$shot"

xvfb-run -a -s "-screen 0 2600x2200x24" bash -c '
    set -euo pipefail
    source "$open_app"
    import -window "$window" "$shot"
    echo "window ${WIDTH} x ${HEIGHT}, editor ${want_w} x ${want_h}, screenshot $shot"
    # The window is the editor plus the title bar and a thin border.
    (( WIDTH >= want_w && WIDTH <= want_w + 16 )) || { echo "window width $WIDTH, want $want_w"; exit 1; }
    (( HEIGHT >= want_h && HEIGHT <= want_h + 48 )) || { echo "window height $HEIGHT, want $want_h"; exit 1; }
'
