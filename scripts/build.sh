#!/usr/bin/env bash
# Configures and builds one Release configuration in build/ (or $VEXMOR_BUILD_DIR); extra arguments name targets.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
if (($#)); then
    targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$build" -j"$(nproc)" "${targets[@]}"
else
    cmake --build "$build" -j"$(nproc)"
fi
