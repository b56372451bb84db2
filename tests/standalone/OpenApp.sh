# Sourced inside the Xvfb session of a standalone test: starts "$app" with its output in "$HOME/app.log", stops it
# when the session ends, waits for its window, titled with the name and the version (exactly "$VEXMOR_APP_TITLE"
# when that is set, as the tests set it), and its first paints, and leaves pid, window and the window's X, Y, WIDTH
# and HEIGHT, and quit_app, which closes the window as its close button's shortcut does (the app saves its machine
# and quits) and fails when the app does not quit.
title="${VEXMOR_APP_TITLE:-Vexmor [0-9.]+}"
"$app" > "$HOME/app.log" 2>&1 &
pid=$!
trap "kill $pid 2> /dev/null || true; wait $pid 2> /dev/null || true" EXIT
window=""
for _ in $(seq 150); do
    window="$(xdotool search --onlyvisible --name "^$title\$" 2> /dev/null | head -1 || true)"
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "no window \"$title\" appeared"; cat "$HOME/app.log"; exit 1; }
sleep 3 # the first paints
eval "$(xdotool getwindowgeometry --shell "$window")"
quit_app() {
    xdotool windowfocus --sync "$window" 2> /dev/null || true
    xdotool key alt+F4
    for _ in $(seq 100); do kill -0 $pid 2> /dev/null || break; sleep 0.2; done
    if kill -0 $pid 2> /dev/null; then echo "the app did not quit"; cat "$HOME/app.log"; exit 1; fi
}
