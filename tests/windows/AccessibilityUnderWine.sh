#!/usr/bin/env bash
# The Windows standalone app's UI Automation tree under Wine on Xvfb, as the project's own client
# (tools/uia/vexmor_uia_tree) reads it from another process, the way a screen reader does: the window must be an
# element named after the app; where Wine's UI Automation reaches inside it, the panel's controls must be there with
# their names and kinds. Wine 8.0 answers for the window and then does not answer the first step into it: the test
# is then skipped (exit 77), saying so. Arguments: wine64, the Wine prefix, the app, the client, the tree's file.
set -euo pipefail
wine=$1 exe=$3 client=$4 tree=$5
export WINEPREFIX=$2 WINEDEBUG=-all wine client tree

source "$(dirname "${BASH_SOURCE[0]}")/AppUnderWine.sh"
mkdir -p "$(dirname "$tree")"
rm -f "$tree"

status=0
xvfb-run -a -s "-screen 0 1920x1600x24" bash -c '
    set -euo pipefail
    source "$open_app"
    # The client prints each element as it reaches it; a step Wine never answers ends it by the time-out.
    timeout 60 "$wine" "$client" "$(xdotool getwindowname "$window")" 20 > "$tree" 2> "$tree.log" || true
' || status=$?
[ $status = 0 ] || exit $status

echo "UI Automation tree under $("$wine" --version):"
cat "$tree"
first="$(head -1 "$tree")"
window_type=50032 button_type=50000 slider_type=50015
[[ "$first" == "0|$window_type|Vexmor "* ]] || { echo "no window element named after the app: \"$first\""; exit 1; }
if [ "$(wc -l < "$tree")" -le 1 ]; then
    echo "Wine's UI Automation gives the window but nothing inside it (its step to the first child did not answer)"
    exit 77
fi
fail=0
for control in "$slider_type|BASS DRUM LEVEL" "$button_type|STEP 5" "$button_type|SYNC" "$button_type|PRESET"; do
    grep -q "^[0-9]*|$control|" "$tree" || { echo "no element \"${control#*|}\" of type ${control%%|*}"; fail=1; }
done
exit $fail
