#!/usr/bin/env bash
# Builds the user's manual, docs/manual/, into one self-contained HTML file with its pictures inside:
# OUT_DIR/manual.html (OUT_DIR is build/manual/ unless given). Installs pandoc when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
manual="$root/docs/manual"
out="${1:-$root/build/manual}"

"$root/scripts/setup.sh" pandoc > /dev/null

chapters=(01-quick-start 02-panel 03-playing-patterns 04-writing-patterns 05-tracks 06-presets 07-sync 08-midi
          09-midi-export 10-outputs 11-reference reference-keys reference-parameters 12-troubleshooting
          13-without-a-mouse)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Each chapter's title gets the chapter's file name as its anchor, so that links between the pages
# ("06-presets.md#sharing-a-preset") can point into the one HTML file (links.lua).
for c in "${chapters[@]}"; do
    sed "0,/^# /s/^\(# .*\)$/\1 {#page-$c}/" "$manual/$c.md"
    printf '\n'
done > "$work/manual.md"

mkdir -p "$out"
pandoc "$work/manual.md" --from markdown --to html5 --standalone --self-contained --toc --toc-depth=2 \
    --metadata title="Vexmor user's manual" --metadata lang=en --css "$manual/manual.css" \
    --lua-filter "$manual/links.lua" --resource-path "$manual" --output "$out/manual.html"
echo "$out/manual.html"
