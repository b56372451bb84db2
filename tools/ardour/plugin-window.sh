#!/usr/bin/env bash
# The plug-in's own window inside Ardour's graphical interface, driven with xdotool on the X display in DISPLAY
# (run by `scripts/ardour-check.sh --gui`, with Ardour's home and configuration already prepared):
#   plugin-window.sh SESSION_DIR SHOTS_DIR TOOLS_DIR
# Ardour opens the session (a MIDI track with the VST3 on program 1), the mixer, and the plug-in's window from the
# track's processor box. Then: the panel is drawn at its default size; START with the transport stopped runs the
# machine on its own clock, three times over (the step lamps, watched on the screen while nothing else happens on the
# display, stand still while stopped and move on with every step while running); a knob dragged in the panel moves
# the same parameter in Ardour (read from the saved session); the window resized from outside shows the whole panel
# at its aspect ratio, centred on black; closed (TOOLS_DIR's close-window asks a window to close, as a window manager
# does) and reopened, the window shows the panel as it was; with Ardour's transport and the machine playing, the
# window resized, closed and reopened four times over still shows the panel. TOOLS_DIR holds close-window,
# ping-window and watch-area, built from tools/ardour/*.c. Every screenshot stays in SHOTS_DIR; each failed step is
# named and the script fails at the end.
set -euo pipefail
session=$1 shots=$2 tools=$3
file="$session/daw-sync.ardour"
failures=()
fail() {
    echo "  FAILED: $*"
    failures+=("$*")
}

ardour -n -a "$file" > "$shots/ardour.log" 2>&1 &
pid=$!
trap 'kill $pid 2> /dev/null || true; wait $pid 2> /dev/null || true' EXIT

# window NAME: the visible window of that name, once it is there.
window() {
    local id=""
    for _ in $(seq 150); do
        id="$(xdotool search --onlyvisible --name "$1" 2> /dev/null | head -1 || true)"
        [ -n "$id" ] && break
        sleep 0.2
    done
    [ -n "$id" ] || { echo "no window \"$1\"; Ardour's log:" >&2; tail -20 "$shots/ardour.log" >&2; exit 1; }
    echo "$id"
}
shot() { import -window root "$shots/$1.png"; }

main="$(window "daw-sync - Ardour")"
sleep 3
eval "$(xdotool getwindowgeometry --shell "$main" | sed 's/^/MAIN_/')"
# The mixer (its button at the toolbar's right end), then the plug-in's window from the one track's processor box.
xdotool mousemove $((MAIN_X + MAIN_WIDTH - 21)) $((MAIN_Y + 72)) click 1
sleep 2
openPluginWindow() {
    xdotool mousemove $((MAIN_X + 320)) $((MAIN_Y + 187))
    sleep 0.3
    xdotool click --repeat 2 --delay 60 1
}
openPluginWindow
plugin="$(window "Drums: Vexmor")"
sleep 3

# The panel is the framework's window, the deepest inside the plug-in window, below Ardour's toolbar: its size and
# its place on the screen.
readPanel() {
    read -r PW PH PX PY < <(xwininfo -id "$plugin" -tree | awk '
        /^ +0x/ && match($0, /[0-9]+x[0-9]+[+-][0-9]+[+-][0-9]+ +[+-][0-9]+[+-][0-9]+/) {
            split(substr($0, RSTART, RLENGTH), f, /[x+ ]+/)
            depth = match($0, /[^ ]/)
            if (f[1] * f[2] > 100 && depth > deepest) { deepest = depth; found = f[1] " " f[2] " " f[5] " " f[6] }
        }
        END { print found }')
}
# A window of another shape than the panel shows the whole panel as large as fits, centred on black: the panel's
# size and place in the window read by readPanel.
placePanel() {
    read -r PW PH PX PY < <(awk -v w="$PW" -v h="$PH" -v x="$PX" -v y="$PY" 'BEGIN {
        r = 1454 / 1162
        if (w - h * r <= 1 && h * r - w <= 1) { print w, h, x, y; exit }
        ph = int(w / r); if (ph > h) ph = h
        pw = int(ph * r + 0.5); if (pw > w) { ph--; pw = int(ph * r + 0.5) }
        print pw, ph, x + int((w - pw) / 2), y + int((h - ph) / 2) }')
}
# The framework's window's id, to tell a panel made anew from one shown again.
panelWindow() { xwininfo -id "$plugin" -tree | awk '/^ +0x/ && /[0-9]+x[0-9]+\+/ { print match($0, /[^ ]/), $1 }' | sort -n | tail -1; }
# design X Y: the panel's design units (1454 x 1162) in screen pixels, at the scale its width gives.
design() { echo $((PX + ${1%.*} * PW / 1454)) $((PY + ${2%.*} * PW / 1454)); }
click() {
    xdotool mousemove $(design "$1" "$2") click 1
    sleep 0.3
}
crop() { import -window root -crop "$(($3 * PW / 1454))x$(($4 * PW / 1454))+$(design "$1" "$2" | tr ' ' '+')" "$shots/$5.png"; }
same() { [ "$(compare -metric AE "$shots/$1.png" "$shots/$2.png" null: 2>&1 || true)" = 0 ]; }

echo "== the plug-in's window in Ardour's"
readPanel
shot window-default
echo "  panel ${PW}x${PH} at ${PX},${PY}"
[ "$PW" = 1090 ] && [ "$PH" = 871 ] || fail "the panel is ${PW}x${PH}, not its default 1090x871"

# The step lamps' row watched on the screen for SECONDS (tools/ardour/watch-area.c), with the mouse away from every
# window so that no input event makes anything repaint: "changed N times; stood still at most M ms".
watchLamps() { "$tools/watch-area" $(design 200 875) $((1100 * PW / 1454)) $((20 * PW / 1454)) "$1"; }
away() { xdotool mousemove $((MAIN_X + MAIN_WIDTH - 5)) $((MAIN_Y + MAIN_HEIGHT - 5)); }
# START and STOP/CONT, three times over. Running at the preset's 138 BPM the light moves on every 109 ms, so the row
# changes at least ten times in two seconds and never stands still for half a second. (Two screenshots some time
# apart, as this step took before, now and then caught the light after a whole bar, in the same place, which looked
# like a panel that is not redrawn.)
away
for round in 1 2 3; do
    sleep 1
    stopped="$(watchLamps 1)"
    [[ "$stopped" == "changed 0 times;"* ]] || fail "the step lamps change while the machine is stopped: $stopped"
    click 126 655 # START
    away
    sleep 0.3
    running="$(watchLamps 2)"
    echo "  START, round $round: the step lamps $running"
    read -r changes still < <(sed -E 's/changed ([0-9]+) times; stood still at most ([0-9]+) ms/\1 \2/' <<< "$running")
    if ((changes == 0)); then
        fail "START does not run the machine: the step lamps stand still"
    elif ((changes < 10 || still > 500)); then
        shot window-running-$round
        fail "the panel is not redrawn while the machine runs: the step lamps $running"
    fi
    click 201 655 # STOP/CONT
    away
done

# From now on Ardour's GUI thread, which runs the plug-in's window too, answers a ping every 50 ms; a late answer is
# a stall, its time of day in ping.log. (Its answers go to the root window, which the framework's connection to the
# X server listens to as well: they would hand the plug-in's window X events during the step lamps' watch above.)
"$tools/ping-window" "$main" 3600 > "$shots/ping.log" &
pinger=$!
trap 'kill $pinger $pid 2> /dev/null || true; wait $pid 2> /dev/null || true' EXIT

# The bass drum's level: Ardour's value of the parameter before and after a drag, from the saved session.
ardourValue() { grep -o '<Controllable name="Bass Drum Level"[^>]* value="[^"]*"' "$file" | sed 's/.*value="//; s/"$//'; }
save() {
    xdotool key --window "$main" ctrl+s
    sleep 2
}
save
before="$(ardourValue)"
xdotool mousemove $(design 313 423)
xdotool mousedown 1
for _ in $(seq 8); do
    xdotool mousemove_relative -- 0 -5
    sleep 0.05
done
xdotool mouseup 1
sleep 1
shot window-knob-dragged
save
after="$(ardourValue)"
echo "  Bass Drum Level in Ardour: $before before the drag, $after after"
awk -v b="$before" -v a="$after" 'BEGIN { exit !(a > b + 0.01) }' ||
    fail "dragging the bass drum's level in the panel does not move Ardour's parameter ($before, then $after)"

# Resized from outside, as a window manager does when the user drags the window's edge.
eval "$(xdotool getwindowgeometry --shell "$plugin" | sed 's/^/PLUGIN_/')"
xdotool windowsize "$plugin" 1400 1000
sleep 3
readPanel
shot window-resized
WW=$PW WH=$PH WX=$PX WY=$PY
placePanel
echo "  resized to 1400x1000: the framework's window is ${WW}x${WH}, the panel in it ${PW}x${PH} at $((PX - WX)),$((PY - WY))"
awk -v w="$PW" -v h="$PH" 'BEGIN { r = w / h - 1454 / 1162; exit !(w != 1090 && r < 0.005 && r > -0.005) }' ||
    fail "resized, the panel is ${PW}x${PH}: not another size at the aspect ratio 1454:1162"
# Where the window is of another shape than the panel, what lies beside the panel is black and the panel is drawn.
pixel() { convert "$shots/window-resized.png" -crop "1x1+$1+$2" -format '%[hex:p{0,0}]' info:; }
if ((PX > WX)); then
    [ "$(pixel $((WX + (PX - WX) / 2)) $((WY + WH / 2)))" = 000000 ] || fail "resized, the band beside the panel is not black"
fi
[ "$(pixel $(design 727 60))" != 000000 ] || fail "resized, the panel is not drawn where it should be"

# Closed as a window manager closes a window when its close button is clicked (there is none on this X server),
# then reopened from the processor box, after the screen's arrow has chosen the next preset: the screen shows it
# again.
click 1319 233 # the screen's next-preset arrow
sleep 1.5
crop 897 192 446 84 screen-before-closing
panelBefore="$(panelWindow)"
"$tools/close-window" "$plugin"
sleep 2
if xdotool search --onlyvisible --name "Drums: Vexmor" > /dev/null 2>&1; then
    fail "the window does not close"
else
    openPluginWindow
    plugin="$(window "Drums: Vexmor")"
    sleep 3
    readPanel
    placePanel
    shot window-reopened
    crop 897 192 446 84 screen-reopened
    [ "$(panelWindow)" = "$panelBefore" ] && how="the same panel shown again" || how="a new panel"
    echo "  closed and reopened: ${PW}x${PH}, $how"
    same screen-before-closing screen-reopened || fail "reopened, the panel's screen does not show what it showed"
fi

# Ardour's transport playing and the machine running, the window resized and closed and reopened over and over:
# every cycle ends with the panel there again, and the pings tell of any stall of Ardour's GUI meanwhile.
xdotool key --window "$main" space
click 126 655 # START
sizes=(900 720 1600 1200 700 560 1300 1040)
for cycle in 1 2 3 4; do
    xdotool windowsize "$plugin" ${sizes[2 * cycle - 2]} ${sizes[2 * cycle - 1]}
    sleep 1
    start=$(date +%s%N)
    "$tools/close-window" "$plugin"
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "Drums: Vexmor" > /dev/null 2>&1 || break
        sleep 0.1
    done
    openPluginWindow
    plugin="$(window "Drums: Vexmor")"
    echo "  playing, cycle $cycle: resized to ${sizes[2 * cycle - 2]}x${sizes[2 * cycle - 1]}, closed and open again" \
        "after $((($(date +%s%N) - start) / 1000000)) ms"
    sleep 1
done
readPanel
placePanel
shot window-after-cycles
[ "$PW" -gt 0 ] && [ "$(convert "$shots/window-after-cycles.png" -crop "1x1+$(design 727 60 | tr ' ' '+')" \
    -format '%[hex:p{0,0}]' info:)" != 000000 ] || fail "after the cycles, the panel is not drawn"
click 201 655 # STOP/CONT
xdotool key --window "$main" space

kill $pinger
wait $pinger || true
echo "  Ardour's GUI thread: $(tail -1 "$shots/ping.log")"

if ((${#failures[@]})); then
    echo "ardour-check --gui: ${#failures[@]} step(s) failed" >&2
    exit 1
fi
echo "  every step passed"
