#!/usr/bin/env bash
# Draws the app's icon from the panel picture: step keys 1 to 4 cut out with their recesses, two by two, the lamps
# of keys 1 and 4 lit, on a rounded tile of the panel's off-white. Writes vexmor-48.png, vexmor-128.png and
# vexmor-256.png (the sizes the desktop's icon theme asks for) and vexmor.ico (Windows, 16 to 256 pixels).
# Arguments: icon_layout (built from tools/icon), the panel picture, the folder to write into. Needs ImageMagick.
set -euo pipefail
layout=$1 picture=$2 out=$3

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The colours the editor paints a lit lamp with, and the panel's off-white and the tile's edge.
glow='#ff2818' centre='#ff5c34' rim='#800604' hot='#ffe2c4'
panel='#e8e6d9' edge='#b8b4a4'

i=0
while read -r crop lamp0 lamp1; do
    key="$work/key$i.png"
    convert "$picture" -crop "$crop" +repage "$key"
    if ((i == 0 || i == 3)); then
        IFS=, read -r x0 y0 <<< "$lamp0"
        IFS=, read -r x1 y1 <<< "$lamp1"
        convert "$key" \
            \( +clone -alpha transparent -fill "$glow" -draw "roundrectangle $((x0 - 4)),$((y0 - 4)) $((x1 + 4)),$((y1 + 4)) 6,6" \
            -blur 0x5 \) -composite \
            -fill "$centre" -stroke "$rim" -strokewidth 1.5 -draw "roundrectangle $x0,$y0 $x1,$y1 3,3" \
            -fill "$hot" -stroke none -draw "roundrectangle $((x0 + 6)),$((y0 + 4)) $((x1 - 6)),$((y1 - 4)) 2,2" "$key"
    fi
    i=$((i + 1))
done < <("$layout")
((i == 4)) || { echo "render-icons: icon_layout gave $i keys, not 4" >&2; exit 1; }

convert \( "$work/key0.png" "$work/key1.png" +append \) \( "$work/key2.png" "$work/key3.png" +append \) -append \
    "$work/keys.png"
side=$(($(identify -format '%h' "$work/keys.png") + 24))
convert -size "${side}x${side}" xc:none -fill "$panel" -stroke "$edge" -strokewidth 4 \
    -draw "roundrectangle 4,4 $((side - 5)),$((side - 5)) $((side / 7)),$((side / 7))" \
    "$work/keys.png" -gravity center -composite -depth 8 "$work/icon.png"

mkdir -p "$out"
for size in 48 128 256; do
    convert "$work/icon.png" -filter Lanczos -resize "${size}x${size}" -depth 8 -strip "$out/vexmor-$size.png"
done
convert "$work/icon.png" -define icon:auto-resize=256,48,32,16 "$out/vexmor.ico"
