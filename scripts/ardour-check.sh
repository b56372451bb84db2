#!/usr/bin/env bash
# Checks the VST3 in Ardour itself (Debian's ardour package, installed on first use; not part of the test run):
# program 5 chosen, a knob turned, the session saved, then reopened in a new Ardour process, and the knob must still
# be where it was turned. Ardour runs headless on its dummy audio backend, with a home folder of its own, so neither
# the user's Ardour settings nor the user's installed plug-ins and presets are touched.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" ardour
"$root/scripts/build.sh" Vexmor_VST3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME/.vst3" "$XDG_CONFIG_HOME/ardour7"
cp -R "$build/source/Vexmor_artefacts/Release/VST3/Vexmor.vst3" "$HOME/.vst3/"

# Ardour hides its dummy backend unless told otherwise, and finds VST3s through its scanner's cache.
cat > "$XDG_CONFIG_HOME/ardour7/config" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
</Ardour>
XML
# A cache entry is taken only when it is newer than the plug-in's files, to the second.
find "$HOME/.vst3" -exec touch -d "1 minute ago" {} +
LD_LIBRARY_PATH=/usr/lib/ardour7 /usr/lib/ardour7/ardour-vst3-scanner -q -f "$HOME/.vst3/Vexmor.vst3"

script="$root/tools/ardour/program-then-state.lua"
for phase in create reopen; do
    if ! ardour7-lua "$script" "$phase" "$work/session" > "$work/$phase.log" 2>&1; then
        cat "$work/$phase.log" >&2
        echo "ardour-check: the $phase phase failed" >&2
        exit 1
    fi
    grep -E '^(program|turned|reopened|the knob)' "$work/$phase.log"
done
