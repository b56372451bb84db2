#!/usr/bin/env bash
# A musician's session with the standalone app under Xvfb, driven with xdotool at window scale 100 % (one design
# unit is one pixel): the preset menu loads TECHNO's second slot, INIT from the menu, four bass-drum steps clicked
# in, the bass drum's level dragged up, MIDI OUT switched on in the MIDI page, the slot renamed through its dialog;
# then the window is closed, which saves the machine, and the saved machine and preset are checked. Arguments: the app, the settings writer, the state reader, the
# folder for the screenshots taken after every action.
set -euo pipefail
app=$1 settings=$2 state=$3 shots=$4

source "$(dirname "${BASH_SOURCE[0]}")/AppHome.sh"
export app shots open_app="$(dirname "${BASH_SOURCE[0]}")/OpenApp.sh"

xvfb-run -a -s "-screen 0 1800x1500x24" bash -c '
    set -euo pipefail
    source "$open_app"
    # The panel fills the window below its title bar, inside an even border.
    border=$(((WIDTH - 1454) / 2))
    ox=$((X + border)) oy=$((Y + HEIGHT - 1162 - border))
    n=0
    shot() {
        sleep 0.7
        n=$((n + 1))
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$shots/$(printf %02d $n)-$1.png"
    }
    at() { xdotool mousemove $((ox + $1)) $((oy + $2)); sleep 0.1; }
    click() { at "$1" "$2"; xdotool click 1; sleep 0.2; }

    shot opened
    # The screen opens the preset menu; the keyboard walks it: INIT, Save, Save to slot, Rename, the two resets
    # (the disabled one is skipped), then TECHNO, its first slot and the second.
    click 1100 250
    shot preset-menu
    xdotool key Down Down Down Down Down Down
    sleep 0.2
    xdotool key Right
    sleep 0.5
    xdotool key Down
    shot techno-submenu
    xdotool key Return
    shot slot-2-loaded

    click 1100 250
    xdotool key Down
    shot init-highlighted
    xdotool key Return
    shot init

    for x in 233 524 814 1104; do click $x 911; done # step keys 1, 5, 9 and 13
    shot bass-drum-steps

    at 313 423 # the bass drum level, dragged 40 pixels up
    xdotool mousedown 1
    for _ in $(seq 8); do xdotool mousemove_relative -- 0 -5; sleep 0.05; done
    xdotool mouseup 1
    shot knob-turned

    click 1297 84 # the MIDI keycap
    shot midi-page
    click 315 304 # MIDI OUT
    shot midi-out-on
    click 1297 84
    shot midi-page-closed

    at 1253 911 # SHIFT + VERIFY, with the computer'"'"'s Shift key: the rename dialog
    xdotool keydown shift click 1 keyup shift
    shot rename-dialog
    dialog="$(xdotool search --sync --onlyvisible --name "^Rename preset 002$" | head -1)"
    eval "$(xdotool getwindowgeometry --shell "$dialog" | sed "s/^/DIALOG_/")"
    xdotool mousemove $((DIALOG_X + DIALOG_WIDTH / 2)) $((DIALOG_Y + 102)) click 1 # into the name field
    sleep 0.2
    xdotool key ctrl+a
    xdotool type "my beat"
    shot name-typed
    xdotool key Return
    shot renamed

    quit_app
'

source "$(dirname "${BASH_SOURCE[0]}")/SavedState.sh"
expect slot 2
expect bd_steps 4369 # steps 1, 5, 9 and 13
expect midi_out 1
words() { awk -v k="$1" '$1 == k { $1 = ""; print substr($0, 2) }' "$shots/state.txt"; }
[ "$(words mode)" = "STEP WRITE" ] || { echo "saved mode is $(words mode), want STEP WRITE"; fail=1; }
[ "$(words name)" = "MY BEAT" ] || { echo "slot 2 is called $(words name), want MY BEAT"; fail=1; }
# 40 pixels up move the level by 0.18 of its range.
awk '$1 == "bd_level" { v = $2 } $1 == "bd_level_default" { d = $2 } END { exit !(v > d + 0.15 && v < d + 0.21) }' \
    "$shots/state.txt" || { echo "the bass drum level did not follow the drag"; fail=1; }
exit $fail
