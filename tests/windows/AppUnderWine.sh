# Sourced by a test of the Windows standalone app under Wine, with wine and exe set: a home folder of the test's own,
# no other program of the Wine prefix still running, and "$app" and "$open_app" for the standalone tests' opener,
# "$app" starting the app under Wine.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home"
# A Wine session started by a program without a display (the host) has no window driver for the app; the tests
# take turns with the prefix, so one that lingers is waited for.
"$(dirname "$wine")/wineserver" -w
# The standalone tests' opener starts one program: here Wine with the app.
export app="$home/app-under-wine"
printf '#!/bin/sh\nexec "%s" "%s"\n' "$wine" "$exe" > "$app"
chmod +x "$app"
export open_app="$(dirname "${BASH_SOURCE[0]}")/../standalone/OpenApp.sh"
