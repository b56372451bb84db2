#!/usr/bin/env bash
# Checks the plug-in in Ardour itself (Debian's ardour package, installed on first use; not part of the test run).
# Ardour runs headless on its dummy audio backend, with a home folder of its own, so neither the user's Ardour
# settings nor the user's installed plug-ins and presets are touched.
#  - Program then state: the VST3 on program 5, a knob turned, the session saved, then reopened in a new Ardour
#    process, and the knob must still be where it was turned.
#  - DAW sync: a MIDI track with the VST3, then one with the LV2, each on DAW sync with factory slot 1 and every
#    sound but the bass drum muted, exported for four bars at 120 BPM; every bass drum hit of the same machine
#    rendered by the headless host must be in each export, within Ardour's resolution of the transport position.
#  - With --gui, the VST3's own window inside Ardour's graphical interface under Xvfb
#    (tools/ardour/plugin-window.sh; its screenshots stay in build/tests/artefacts/ardour/window/).
#  - With --runs N (which implies --gui), the window check N times over, each run in a new Ardour on a new X server,
#    its screenshots in window/run-NN/; it passes only when every run passes.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
usage() {
    echo "usage: scripts/ardour-check.sh [--gui] [--runs N]" >&2
    exit 2
}
gui=0
runs=1
while (($#)); do
    case "$1" in
        --gui) gui=1 ;;
        --runs)
            [[ "${2:-}" =~ ^[1-9][0-9]*$ ]] || usage
            gui=1 runs=$2
            shift
            ;;
        *) usage ;;
    esac
    shift
done
build="${VEXMOR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" ardour
"$root/scripts/build.sh" Vexmor_VST3 Vexmor_LV2 vexmor_host

artefacts="$build/source/Vexmor_artefacts/Release"
host="$build/tools/host/vexmor_host_artefacts/Release/vexmor_host"
lv2Uri="$(grep -m1 -x '<[^>]*>' "$artefacts/LV2/Vexmor.lv2/manifest.ttl" | tr -d '<>')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
kept="$build/tests/artefacts/ardour"
rm -rf "$kept"
mkdir -p "$kept"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME/.vst3" "$HOME/.lv2" "$XDG_CONFIG_HOME/ardour7/export"
cp -R "$artefacts/VST3/Vexmor.vst3" "$HOME/.vst3/"
cp -R "$artefacts/LV2/Vexmor.lv2" "$HOME/.lv2/"

# Ardour hides its dummy backend unless told otherwise, and finds VST3s through its scanner's cache. Its graphical
# interface starts that backend by itself when it is the one last used, and skips the welcome wizard of a new
# configuration once ".a7" is there.
cat > "$XDG_CONFIG_HOME/ardour7/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device=""
               sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0"
               lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
XML
touch "$XDG_CONFIG_HOME/ardour7/.a7"
# A cache entry is taken only when it is newer than the plug-in's files, to the second.
find "$HOME/.vst3" -exec touch -d "1 minute ago" {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$HOME/.vst3/Vexmor.vst3"

# ardour SCRIPT LOG ARGS...: runs an Ardour Lua script, showing its log when it fails.
ardour() {
    local script="$1" log="$2"
    shift 2
    if ! ardour7-lua "$root/tools/ardour/$script" "$@" > "$log" 2>&1; then
        cat "$log" >&2
        echo "ardour-check: $script $1 failed" >&2
        exit 1
    fi
}

echo "== program then state (VST3)"
for phase in create reopen; do
    ardour program-then-state.lua "$work/$phase.log" "$phase" "$work/session"
    grep -E '^(program|turned|reopened|the knob)' "$work/$phase.log"
done

echo "== DAW sync, exported (VST3 and LV2)"
# The machine: factory slot 1 on DAW sync, every sound but the bass drum muted. The headless host renders it as the
# reference, from a stopped transport that starts on a block boundary a second in, as a DAW's does.
"$host" render "$artefacts/VST3/Vexmor.vst3" --program 0 --sync daw --samples 512 \
    --out "$work/unused.wav" --save-state-xml "$work/machine.xml" > /dev/null
sed -E 's/(<PARAM id="mute_[1-9]" value=")0\.0"/\11.0"/' "$work/machine.xml" > "$work/bass-drum.xml"
rate=48000
bars=4
barSamples=$((4 * 60 * rate / 120))
"$host" render "$artefacts/VST3/Vexmor.vst3" --state-xml "$work/bass-drum.xml" --bpm 120 --play-from 1 --block 500 \
    --samples $((rate + bars * barSamples)) --main-only --out "$work/prerolled.wav" > /dev/null
sox "$work/prerolled.wav" "$kept/daw-sync-reference.wav" trim ${rate}s

# The LV2 gets the machine as a preset of its own (Ardour's LV2 state is the plug-in's text in the framework's
# base-64); the VST3 takes program 1, and the saved session's state chunk (plain base 64 around the plug-in's XML)
# is then switched to DAW sync with the other sounds muted, each a change of one character.
"$host" render "$artefacts/LV2/Vexmor.lv2" --state-xml "$work/bass-drum.xml" --samples 512 \
    --out "$work/unused.wav" --save-state "$work/lv2-state.ttl" > /dev/null
preset="$HOME/.lv2/vexmor-check.lv2"
mkdir -p "$preset"
prefixes='@prefix lv2: <http://lv2plug.in/ns/lv2core#> .
@prefix pset: <http://lv2plug.in/ns/ext/presets#> .
@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .
@prefix state: <http://lv2plug.in/ns/ext/state#> .'
printf '%s\n' "$prefixes" > "$preset/state.ttl"
cat "$work/lv2-state.ttl" >> "$preset/state.ttl"
printf '%s\n<%s/savedState> a pset:Preset ;\n    lv2:appliesTo <%s> ;\n    rdfs:label "Vexmor check" ;\n    rdfs:seeAlso <state.ttl> .\n' \
    "$prefixes" "$lv2Uri" "$lv2Uri" > "$preset/manifest.ttl"
cat > "$XDG_CONFIG_HOME/ardour7/export/vexmor-check.preset" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<ExportPreset id="6f3b0c1e-5a4d-4c8e-9a61-0d2f7b3e9c42" name="Vexmor check">
  <ExportFormat id="20b4ab09-6452-4cb3-bd66-b921cdbd2942"/>
  <ExportFilename>
    <Folder relative="1" path="export"/>
  </ExportFilename>
</ExportPreset>
XML

# onsets WAV: the sample of every hit in the left channel, where the signal jumps above twice its decaying peak.
onsets() {
    sox "$1" -t dat - 2> /dev/null | awk '
        NR > 2 {
            n = NR - 3; a = $2 < 0 ? -$2 : $2; peak *= 0.995
            if (a > 2 * peak + 0.02 && n - last > 1000) { print n; last = n }
            if (a > peak) peak = a
        }' last=-1000
}
onsets "$kept/daw-sync-reference.wav" > "$kept/daw-sync-reference.onsets"
# Ardour hands a plug-in its position in whole ticks of 1/1920 beat: 12.5 samples at 120 BPM and 48 kHz.
tolerance=13

for format in VST3 LV2; do
    session="$work/daw-sync-$format"
    if [ "$format" = LV2 ]; then
        ardour daw-sync-export.lua "$work/create-$format.log" create "$session" LV2 "$lv2Uri/savedState"
    else
        ardour daw-sync-export.lua "$work/create-$format.log" create "$session" VST3
        file="$session/daw-sync.ardour"
        chunk="$(sed -n 's:.*<chunk>\(.*\)</chunk>.*:\1:p' "$file")"
        edited="$(printf '%s' "$chunk" | base64 -d |
            LC_ALL=C sed -e 's/sync2="0"/sync2="1"/' -e 's/\(id="mute_[1-9]" value="\)0\.0"/\11.0"/g' | base64 -w0)"
        sed -i "s|<chunk>$chunk</chunk>|<chunk>$edited</chunk>|" "$file"
    fi
    grep -E '^(VST3|LV2):' "$work/create-$format.log"
    # Ardour 7.3's exporter now and then aborts on a corrupted heap ("double free or corruption") or never ends,
    # with this plug-in and without any (a session of one empty track, through ardour7-export as well): such a run
    # is made again, up to five times.
    for attempt in 1 2 3 4 5; do
        rm -rf "$work/export-$format"
        # (the subshell keeps the shell's own report of an abort out of the output)
        (timeout 120 ardour7-lua "$root/tools/ardour/daw-sync-export.lua" export "$session" "$work/export-$format" \
            > "$work/export-$format.log" 2>&1; exit $?) 2> /dev/null && break
        echo "  Ardour's export ended abnormally (attempt $attempt)"
        if [ $attempt = 5 ]; then
            cat "$work/export-$format.log" >&2
            echo "ardour-check: the $format export failed" >&2
            exit 1
        fi
    done
    wav="$kept/daw-sync-$format.wav"
    mv "$(find "$work/export-$format" -name '*.wav' -print -quit)" "$wav"
    onsets "$wav" > "$kept/daw-sync-$format.onsets"
    # A hit missing from either side leaves an empty field, which is far from any sample.
    if ! paste "$kept/daw-sync-reference.onsets" "$kept/daw-sync-$format.onsets" | awk -v tolerance=$tolerance '
        { d = $2 - $1; if (d < 0) d = -d; if (d > worst) worst = d; shown = shown " " ($2 - $1) }
        END {
            printf "  %d bass drum hits, off the reference by (samples):%s\n", NR, shown
            exit !(NR > 0 && worst <= tolerance)
        }'; then
        echo "ardour-check: the $format export does not play the bass drum on its steps" >&2
        exit 1
    fi
done
if ((gui)); then
    ardour daw-sync-export.lua "$work/create-window.log" create "$work/window-session" VST3
    for tool in close-window ping-window watch-area; do
        cc -O2 -o "$work/$tool" "$root/tools/ardour/$tool.c" -lX11
    done
    failed=0
    for ((run = 1; run <= runs; run++)); do
        shots="$kept/window"
        if ((runs > 1)); then
            shots="$kept/window/run-$(printf %02d $run)"
            echo "== window check, run $run of $runs"
        fi
        mkdir -p "$shots"
        # Every run starts from the session as it was made: the check saves it.
        rm -rf "$work/window"
        cp -R "$work/window-session" "$work/window"
        xvfb-run -a -s "-screen 0 1920x1200x24" "$root/tools/ardour/plugin-window.sh" "$work/window" "$shots" \
            "$work" || failed=$((failed + 1))
    done
    if ((runs > 1)); then
        echo "window check: $((runs - failed)) of $runs runs passed"
    fi
    if ((failed)); then
        echo "ardour-check: the window check failed" >&2
        exit 1
    fi
fi
echo "ardour-check: passed"
