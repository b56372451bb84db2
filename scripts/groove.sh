#!/usr/bin/env bash
# Writes a two-bar drum groove as a Standard MIDI File (960 ticks per quarter, 120 BPM) to the file named by $1.
# Each line of the grid is a note, a velocity and sixteen steps: x plays, - rests.
set -euo pipefail
file="$1"
grid=(
    "36 110 x---x---x---x--x"
    "38 100 ----x-------x---"
    "39  90 ----x-------x-x-"
    "42  80 x-x-x-x-x-x-x---"
    "46  85 --------------x-"
    "45  95 -------------x--"
    "37  70 ---x-----x------"
)
sixteenth=240
bars=2

vlq() { # MIDI variable-length quantity as octal escapes
    local v=$1 out="" byte first=1
    while :; do
        byte=$((v & 0x7F))
        ((first)) || byte=$((byte | 0x80))
        out="$(printf '\\%03o' "$byte")$out"
        first=0
        v=$((v >> 7))
        ((v)) || break
    done
    printf '%s' "$out"
}

track=""
last=0
for ((step = 0; step < 16 * bars; step++)); do
    for row in "${grid[@]}"; do
        read -r note velocity pattern <<< "$row"
        [ "${pattern:$((step % 16)):1}" = x ] || continue
        tick=$((step * sixteenth))
        track+="$(vlq $((tick - last)))$(printf '\\%03o\\%03o\\%03o' 0x90 "$note" "$velocity")"
        last=$tick
    done
done
track+="$(vlq $((16 * bars * sixteenth - last)))\\377\\057\\000"

length=$(printf "$track" | wc -c)
{
    printf 'MThd\000\000\000\006\000\000\000\001\003\300MTrk'
    printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((length >> 24 & 255)) $((length >> 16 & 255)) \
        $((length >> 8 & 255)) $((length & 255)))"
    printf "$track"
} > "$file"
