#!/usr/bin/env bash
# Set-up, configure, build everything, run every test.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

start=$(date +%s)
"$root/scripts/build.sh"
echo "build took $(($(date +%s) - start)) s"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
echo "build and tests took $(($(date +%s) - start)) s"
