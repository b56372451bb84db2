#!/usr/bin/env bash
# Builds the plug-in, installs it for the current user, shows what a DAW sees and renders it to a WAV file.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"
out="${VEXMOR_DEMO_DIR:-$root/demo-output}"

"$root/scripts/build.sh" Vexmor_VST3 vexmor_host

bundle="$build/source/Vexmor_artefacts/Release/VST3/Vexmor.vst3"
host="$build/tools/host/vexmor_host_artefacts/Release/vexmor_host"

mkdir -p "$HOME/.vst3" "$out"
rm -rf "$HOME/.vst3/Vexmor.vst3"
cp -R "$bundle" "$HOME/.vst3/"
echo "installed $HOME/.vst3/Vexmor.vst3"

"$host" info "$HOME/.vst3/Vexmor.vst3" | grep -v '^  [0-9]* "'
# Until the sequencer plays the factory patterns, the demo plays the instruments from a MIDI file.
"$root/scripts/groove.sh" "$out/groove.mid"
"$host" render "$HOME/.vst3/Vexmor.vst3" --seconds 5 --midi "$out/groove.mid" --out "$out/vexmor-demo.wav" \
    --midi-out "$out/vexmor-demo-out.mid"
echo "demo written to $out/vexmor-demo.wav (all eleven stereo buses, main first)"
