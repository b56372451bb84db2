# Sourced by a standalone test with settings (the settings writer) and shots set: a home folder of the test's own,
# where the app opens a fresh machine at window scale 100 % (one design unit is one pixel), and an empty folder for
# the screenshots.
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
mkdir -p "$home/.config"
"$settings" 100 > /dev/null
rm -rf "$shots"
mkdir -p "$shots"
