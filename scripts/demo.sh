#!/usr/bin/env bash
# Builds the plug-in, installs it for the current user, shows what a DAW sees, and plays factory presets through the
# installed bundle into WAV files: slot 1 for eight bars, then two bars of the first preset of each genre. The
# machine follows the host's transport (DAW sync) at the preset's own tempo and plays its pattern 1. Installs the
# exporter too and writes the MIDI pack of slot 1.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"
out="${VEXMOR_DEMO_DIR:-$root/demo-output}"

"$root/scripts/build.sh" Vexmor_VST3 vexmor_host vexmor_export

bundle="$build/source/Vexmor_artefacts/Release/VST3/Vexmor.vst3"
host="$build/tools/host/vexmor_host_artefacts/Release/vexmor_host"

mkdir -p "$HOME/.vst3" "$out"
rm -rf "$HOME/.vst3/Vexmor.vst3"
cp -R "$bundle" "$HOME/.vst3/"
installed="$HOME/.vst3/Vexmor.vst3"
echo "installed $installed"
mkdir -p "$HOME/.local/bin"
install -m 755 "$build/tools/export/vexmor-export" "$HOME/.local/bin/"
exporter="$HOME/.local/bin/vexmor-export"
echo "installed $exporter"

# The demo plays factory content: a preset folder of its own keeps the user's saved slots out of it.
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_CONFIG_HOME
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

info="$("$host" info "$installed")"
grep -v '^  [0-9]* "' <<<"$info"
echo

# slot bars: renders preset slot (1..400) for that many bars and prints what it wrote.
render() {
    local slot=$1 bars=$2 program=$(($1 - 1))
    local name
    name="$(sed -n "s/^  $program \"[0-9]* \(.*\)\"$/\1/p" <<<"$info")"
    local file
    file="$out/$(printf '%03d' "$slot")-$(tr 'A-Z ' 'a-z-' <<<"$name")-$bars-bars.wav"
    local summary
    summary="$("$host" render "$installed" --program "$program" --sync daw --bpm machine --play-from 0 \
        --bars "$bars" --main-only --out "$file" --midi-out "$XDG_CONFIG_HOME/unused.mid")"
    local peak
    peak="$(sed -n 's/^bus 0 "Main": channels 2, peak \([0-9.]*\).*/\1/p' <<<"$summary")"
    printf 'wrote %s\n      slot %d "%s", %d bars, stereo main output, peak %s\n' "$file" "$slot" "$name" "$bars" "$peak"
}

render 1 8
# The first slot of each genre: techno, house, hip hop, jungle, breakbeat, electro, UK garage, acid.
for slot in 1 91 181 261 331 356 376 391; do
    render "$slot" 2
done

# The MIDI pack of slot 1: its four patterns as four clips and as one.
echo
"$exporter" --slot 1 --midi "$out/midi"
