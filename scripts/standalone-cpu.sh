#!/usr/bin/env bash
# The standalone app's own CPU time with its window open under Xvfb, as the kernel counts it (user plus system time
# from /proc/<pid>/stat): stopped, and playing factory slot 1 (START clicked on the panel), at window scales 75 %
# and 150 %. The app plays through a silent ALSA output of ours that takes samples at the pace of the sample rate
# (tools/pacedaudio), so it renders audio as often as with a sound card. Last, what waking alone costs here: a
# process that does nothing but wake as the stopped app does (tools/wakefloor). Opt-in: about a minute and a half.
# Usage: scripts/standalone-cpu.sh [SECONDS [APP]]: SECONDS measured per case (15), APP the standalone app to
# measure (this build's); VEXMOR_BUILD_DIR names the build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"
seconds="${1:-15}"
"$root/scripts/build.sh" Vexmor_Standalone standalone_settings vexmor_paced_audio vexmor_wake_floor > /dev/null
export app="${2:-$build/source/Vexmor_artefacts/Release/Standalone/Vexmor}"
settings="$build/tests/standalone_settings"
audio="$build/tools/pacedaudio/libasound_module_pcm_vexmor_paced.so"
export seconds open_app="$root/tests/standalone/OpenApp.sh"

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
mkdir -p "$home/.config"
printf 'pcm_type.vexmor_paced { lib "%s" }\npcm.!default { type vexmor_paced }\n' "$audio" > "$home/.asoundrc"

echo "app: $app"
printf "%-6s %-8s %10s %10s %12s\n" scale state "app CPU" "X server" "load before"
for scale in 75 150; do
    for state in stopped playing; do
        rm -f "$home/.config/Vexmor.settings"
        "$settings" "$scale" > /dev/null
        export scale state
        xvfb-run -a -s "-screen 0 2600x2200x24" bash -c '
            set -euo pipefail
            source "$open_app"
            ticks() { awk "{ print \$14 + \$15 }" "/proc/$1/stat"; }
            server=$(pgrep -f "^Xvfb $DISPLAY " | head -1 || true)
            if [ "$state" = playing ]; then
                # START, at the centre of its key in design units, on the panel at the bottom of the window.
                w=$((scale * 1454 / 100)) h=$((scale * 1162 / 100))
                border=$(((WIDTH - w) / 2))
                xdotool mousemove $((X + border + 1265 * scale / 1000)) $((Y + HEIGHT - h - border + 655 * scale / 100)) click 1
            fi
            sleep 2
            load=$(cut -d" " -f1 /proc/loadavg)
            a0=$(ticks $pid) x0=$([ -n "$server" ] && ticks $server || echo 0)
            sleep "$seconds"
            a1=$(ticks $pid) x1=$([ -n "$server" ] && ticks $server || echo 0)
            hz=$(getconf CLK_TCK)
            percent() { awk -v d=$(($2 - $1)) -v hz=$hz -v s=$seconds "BEGIN { printf \"%.2f %%\", 100 * d / hz / s }"; }
            printf "%-6s %-8s %10s %10s %12s\n" "$scale %" "$state" "$(percent $a0 $a1)" "$(percent $x0 $x1)" "$load"
        '
    done
done
# Audio blocks as the app plays them here (44.1 kHz, 512 samples) and the 33 ms tick, with no work at all.
printf "%-15s %10s %10s %12s\n" "wake-ups alone" "$("$build/tools/wakefloor/vexmor-wake-floor" "$seconds")" "" \
    "$(cut -d" " -f1 /proc/loadavg)"
