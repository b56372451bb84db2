#!/usr/bin/env bash
# Regenerates the panel picture, resources/panel.jpg: panel_scene writes the scene's placements from the panel
# geometry, POV-Ray renders tools/panel/panel.pov at 2908 x 2324 pixels (a few minutes on two cores), and
# ImageMagick stores a baseline JPEG. Installs the renderer, ImageMagick and the legends' fonts when missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh" povray imagemagick fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
"$root/scripts/build.sh" panel_scene

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/tools/panel/panel_scene" "$work/layout.inc"
cp "$root/tools/panel/panel.pov" "$work/"
(cd "$work" && nice -n 10 povray -D -V +Ipanel.pov +Opanel.png +W2908 +H2324 +A0.1 +AM2 +R2 +FN 2> render.log) ||
    { tail -20 "$work/render.log"; exit 1; }
convert "$work/panel.png" -strip -interlace none -sampling-factor 2x2 -quality 90 "$root/resources/panel.jpg"
echo "wrote $root/resources/panel.jpg ($(stat -c %s "$root/resources/panel.jpg") bytes)"
