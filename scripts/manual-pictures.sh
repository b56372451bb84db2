#!/usr/bin/env bash
# Takes the manual's pictures from the real app: opens the standalone app under Xvfb at the window's default scale
# (75 %), clicks it into each state the manual describes as a musician would (the points come from the panel's
# geometry), takes a screenshot of the panel, crops it where a chapter shows one area and draws the call-outs
# (numbered bubbles with a line to a highlighted key) from the same geometry, into docs/manual/pictures/. It is not
# part of scripts/test.sh: it takes about two minutes and the pictures are committed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" fonts-dejavu-core
"$root/scripts/build.sh" Vexmor_Standalone standalone_settings manual_callouts

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
mkdir -p "$home/.config"
scale=75
"$build/tests/standalone_settings" "$scale" > /dev/null

export app="$build/source/Vexmor_artefacts/Release/Standalone/Vexmor"
export callouts="$build/tools/manual/manual_callouts"
export open_app="$root/tests/standalone/OpenApp.sh"
export pictures="$root/docs/manual/pictures"
export scale panel_w=$((1454 * scale / 100)) panel_h=$((1162 * scale / 100))
mkdir -p "$pictures"

xvfb-run -a -s "-screen 0 1600x1300x24" bash -c '
    set -euo pipefail
    source "$open_app"
    # The panel fills the window below its title bar, inside an even border.
    border=$(((WIDTH - panel_w) / 2))
    ox=$((X + border)) oy=$((Y + HEIGHT - panel_h - border))
    factor=$(awk "BEGIN { print $scale / 100 }")

    # Moves the mouse onto an element of the panel (manual_callouts names it).
    at() {
        read -r x y < <("$callouts" centre "$1")
        xdotool mousemove $((ox + x * scale / 100)) $((oy + y * scale / 100))
        sleep 0.1
    }
    click() { at "$1"; xdotool click 1; sleep 0.3; }
    shift_click() { at "$1"; xdotool keydown shift click 1 keyup shift; sleep 0.3; }
    ctrl_click() { at "$1"; xdotool keydown ctrl click 1 keyup ctrl; sleep 0.3; }
    # keep IMAGE NAME: a picture of the manual, in 256 colours (dithered, close to the original at a third of the
    # size) and without the time it was made, so that the same state gives the same file.
    keep() {
        convert "$1" -dither FloydSteinberg -colors 256 -strip "PNG8:$pictures/$2.png"
        echo "$pictures/$2.png"
    }
    # grab FILE [GEOMETRY]: the screen where the panel is (or GEOMETRY), menus and dialogs included.
    grab() { import -window root -crop "${2:-${panel_w}x${panel_h}+${ox}+${oy}}" +repage "$1"; }
    root_shot() {
        grab "$HOME/root.png" "${2:-}"
        keep "$HOME/root.png" "$1"
    }
    # shot NAME AREA [CALLOUT...]: the panel as it is now, cropped to AREA, with the call-outs drawn on it.
    shot() {
        local name=$1 area=$2
        shift 2
        xdotool mousemove 0 0 # no hover effects or tooltips in the picture
        sleep 0.6
        grab "$HOME/panel.png"
        local drawing=""
        (($#)) && drawing="$("$callouts" draw "$factor" "$area" "$@")"
        convert "$HOME/panel.png" -crop "$("$callouts" crop "$factor" "$area")" +repage \
            ${drawing:+-draw "$drawing"} "$HOME/drawn.png"
        keep "$HOME/drawn.png" "$name"
    }

    # The panel at a glance: preset 001 as the app opens.
    # The bubbles of the middle row sit under its blue legends, where the panel is bare.
    shot panel full 1@keycap:sync@s 2@keycap:output@s 3@keycap:midi@s 4@screen@w 5@sounds@n 6@knob:total_accent@w \
        7@keys:0-1@s 8@led@s 9@knob:tempo@se 10@keys:2-5@s@45 11@keys:6-9@s@45 12@keys:10-12@s@45 13@keys:13-15@s@45 \
        14@key:16@s@45 15@knob:volume@e 16@keys:17-22@w 17@scalelamps@e@80 18@keys:23-38@s
    shot quick-start full 1@key:0@s 2@keycap:sync@s 3@knob:volume@e 4@screen@w

    # Sync, the MIDI and OUTPUTS pages, and the MIDI keycap that drags clips.
    click keycap:sync
    shot sync top:12 1@keycap:sync@s
    click keycap:sync
    sleep 2 # the message of SYNC goes
    shot midi-keycap top:12 1@keycap:midi@s
    click keycap:midi
    shot midi-page midipage:8
    click keycap:output
    shot outputs-page midipage:8
    click keycap:output

    # Playing patterns: group 1, then a chain of patterns 1 to 3 with Ctrl held on the last.
    click key:6
    ctrl_click step:3
    shot chain full 1@key:6@s@45 2@step:1@s@50 3@step:3@s@50
    click step:1

    # Writing a pattern: SHIFT + TEMPO and pattern 5; the Bass Drum; its steps; the snare with a flam.
    shift_click key:10
    click step:5
    shot write-pick-pattern full 1@key:10@s@45 2@step:5@s@50
    click key:21
    click step:1
    shot write-instrument full 1@key:21@w 2@step:1@s@50
    for s in 1 1 5 9 13; do click step:$s; done
    shot write-steps full 1@step:1@s@50 2@step:5@s@50 3@step:9@s@50 4@step:13@s@50
    click key:21
    click step:3
    click step:5
    click step:13
    ctrl_click step:13
    shot write-flam full 1@key:21@w 2@step:3@s@50 3@step:5@s@50 4@step:13@s@50
    click key:17
    click step:12
    shot function-keys keys:17-22:60 1@key:17@w 2@key:18@e 3@key:19@w 4@key:20@e 5@key:21@w 6@key:22@e
    shift_click key:11
    shot tap-write full 1@key:22@w 2@key:11@s@45

    # Tracks: SHIFT + TRACK PLAY 1, pattern 1-05 into measure 1.
    shift_click key:2
    click step:5
    click key:16
    shot track-write full 1@key:2@s@45 2@step:5@s@50 3@key:16@s@45 4@led@s

    # The preset menu on the screen, its first genre, and the dialog of "Save to slot...". Menus and dialogs are
    # windows of their own; the menu lies over the panel, the dialog is taken by its own window.
    click screen
    sleep 0.5
    root_shot presets-menu
    xdotool key Down Down Down Down Down Down Right
    sleep 0.8
    root_shot presets-genre
    xdotool key Escape
    sleep 0.3
    xdotool key Escape
    sleep 0.3
    click screen
    sleep 0.5
    xdotool key Down Down Down Return
    dialog="$(xdotool search --sync --onlyvisible --name "^Save preset to slot$" | head -1)"
    sleep 0.8
    eval "$(xdotool getwindowgeometry --shell "$dialog" | sed "s/^/DIALOG_/")"
    root_shot presets-save "${DIALOG_WIDTH}x${DIALOG_HEIGHT}+${DIALOG_X}+${DIALOG_Y}"
    xdotool key Escape
'
