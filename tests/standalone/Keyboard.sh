#!/usr/bin/env bash
# The standalone app played from the keyboard alone under Xvfb, with xdotool, from a fresh start at window scale
# 100 % (one design unit is one pixel): Tab walks every control in reading order and round again, the focus ring
# showing on each (its area changes on screen as the focus arrives); the bass drum's level and the tempo turned with
# the arrow and page keys; pattern 1-03 cleared and written (SHIFT + TEMPO for STEP WRITE, CLEAR, ENTER,
# INSTRUMENT SELECT and the bass drum, three steps by the number row); then the window is closed, which saves the
# machine, and the saved machine is checked. Arguments: the app, the settings writer, the state reader, the focus
# rings' lister, the folder for the screenshots.
set -euo pipefail
app=$1 settings=$2 state=$3 rings=$4 shots=$5

source "$(dirname "${BASH_SOURCE[0]}")/AppHome.sh"
"$rings" > "$home/rings.txt"
export app shots open_app="$(dirname "${BASH_SOURCE[0]}")/OpenApp.sh" ring_list="$home/rings.txt" work="$home"

xvfb-run -a -s "-screen 0 1800x1500x24" bash -c '
    set -euo pipefail
    source "$open_app"
    border=$(((WIDTH - 1454) / 2))
    ox=$((X + border)) oy=$((Y + HEIGHT - 1162 - border))
    mapfile -t rings < "$ring_list"
    count=${#rings[@]}
    name() { echo "${rings[$1]%%|*}"; }
    index() { for i in "${!rings[@]}"; do [ "$(name "$i")" = "$1" ] && { echo "$i"; return; }; done; echo "no control $1" >&2; exit 1; }
    # The whole screen, as the X server holds it once the app has painted.
    grab() { sleep 0.2; xwd -root -silent > "$1"; }
    shot() { grab "$work/shot.xwd"; convert "$work/shot.xwd" -crop "1454x1162+${ox}+${oy}" +repage "$shots/$1.png"; }
    # How many pixels of control i'"'"'s ring area differ between two screens.
    changed() {
        read -r x y w h <<< "${rings[$1]#*|}"
        for f in "$2" "$3"; do convert "$f" -crop "${w}x${h}+$((ox + x))+$((oy + y))" +repage "$f.png"; done
        compare -metric AE "$2.png" "$3.png" null: 2>&1 || true
    }

    # The window comes to the front: its keyboard is the panel'"'"'s. Tab enters the first control; every Tab after
    # moves the ring on, and round to the first again.
    xdotool windowfocus --sync "$window" 2> /dev/null || true
    sleep 1
    shot fresh
    grab "$work/0.xwd"
    fail=0
    for n in $(seq 0 "$count"); do
        i=$((n % count))
        xdotool key Tab
        # A loaded machine paints late: the screen is read again until the ring shows, for up to five seconds.
        for _ in $(seq 25); do
            grab "$work/1.xwd"
            pixels=$(changed "$i" "$work/0.xwd" "$work/1.xwd")
            awk -v p="$pixels" "BEGIN { exit !(p + 0 >= 60) }" && break
        done
        if ! awk -v p="$pixels" "BEGIN { exit !(p + 0 >= 60) }"; then
            echo "Tab $n: no ring on $(name "$i") ($pixels pixels changed)"
            fail=1
        fi
        mv "$work/1.xwd" "$work/0.xwd"
        case "$(name "$i")" in "BASS DRUM LEVEL" | "STEP 16") shot "ring-on-$(name "$i" | tr " " -)";; esac
    done
    [ $fail = 0 ] || exit 1
    at=0 # the focus is on the first control again
    go() { local to; to=$(index "$1"); while [ $at != "$to" ]; do xdotool key Tab; at=$(((at + 1) % count)); done; sleep 0.2; }
    press() { xdotool key "$@"; sleep 0.2; }

    go "BASS DRUM LEVEL"
    press Up Up Up Prior # three steps of 1 % and ten
    go "TEMPO"
    press Up Up # two BPM
    shot knobs-turned

    go "SHIFT"; press space
    go "TEMPO (STEP)"; press space # STEP WRITE
    press alt+3 # pattern 1-03 to write
    go "CLEAR"; press space
    press alt+3 # asks to clear pattern 1-03
    go "ENTER"; press Return
    go "INSTRUMENT SELECT"; press space
    press alt+1 # the bass drum
    press alt+1 alt+5 alt+9
    shot pattern-written

    quit_app
'

source "$(dirname "${BASH_SOURCE[0]}")/SavedState.sh"
expect bd_steps_1-03 273 # steps 1, 5 and 9
awk '$1 == "bd_level" { v = $2 } $1 == "bd_level_fresh" { d = $2 } END { exit !(v > d + 0.129 && v < d + 0.131) }' \
    "$shots/state.txt" || { echo "the bass drum level did not move by 0.13"; fail=1; }
awk '$1 == "tempo" { t = $2 } $1 == "tempo_fresh" { f = $2 } END { exit !(t > f + 1.99 && t < f + 2.01) }' \
    "$shots/state.txt" || { echo "the tempo did not move by 2 BPM"; fail=1; }
exit $fail
