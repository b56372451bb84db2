#!/usr/bin/env bash
# Set-up, configure, build everything, run every test. With --tsan, then also the tests that share one processor
# between threads, built with ThreadSanitizer in build-tsan/ (a second full build: it more than doubles the time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

tsan=0
for arg in "$@"; do
    case "$arg" in
        --tsan) tsan=1 ;;
        *)
            echo "usage: scripts/test.sh [--tsan]" >&2
            exit 2
            ;;
    esac
done

start=$(date +%s)
"$root/scripts/build.sh"
echo "build took $(($(date +%s) - start)) s"
(cd "$build" && ctest --output-on-failure -j"$(nproc)")
echo "build and tests took $(($(date +%s) - start)) s"

if ((tsan)); then
    cd "$root"
    cmake --preset tsan > /dev/null
    cmake --build --preset tsan -j"$(nproc)"
    ctest --preset tsan
    echo "with the ThreadSanitizer build and tests: $(($(date +%s) - start)) s"
fi
