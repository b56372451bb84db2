#!/usr/bin/env bash
# Installs the Debian packages the build needs, and any further packages named as arguments; does nothing when all
# are there.
set -euo pipefail

packages=(juce-modules-source juce-tools cmake g++ make pkg-config libgtest-dev libbenchmark-dev sox
          xvfb xauth xdotool x11-apps imagemagick ccache patch "$@")

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
