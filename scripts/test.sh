#!/usr/bin/env bash
# Set-up, configure, build everything, run every test. With --tsan, then also the tests that share one processor
# between threads, built with ThreadSanitizer in build-tsan/ (a second full build: it more than doubles the time).
# With --asan, then also the host, the plug-in bundles and the exporter built with AddressSanitizer in build-asan/,
# and the tests that drive them (the host's stress command among them); another full build.
# With --windows, then also the Windows cross build in build-windows/ and its checks under Wine (the tests labelled
# "windows"). With --package, then also the release packages (scripts/package.sh into dist/) and their checks as a
# user meets them (the tests labelled "package"); the Debian package is installed and removed on this machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_BUILD_DIR:-$root/build}"

tsan=0
asan=0
windows=0
package=0
for arg in "$@"; do
    case "$arg" in
        --tsan) tsan=1 ;;
        --asan) asan=1 ;;
        --windows) windows=1 ;;
        --package) package=1 ;;
        *)
            echo "usage: scripts/test.sh [--tsan] [--asan] [--windows] [--package]" >&2
            exit 2
            ;;
    esac
done

start=$(date +%s)
((windows || package)) && "$root/scripts/setup.sh" wine64
((package)) && "$root/scripts/setup.sh" lintian
"$root/scripts/build.sh"
echo "build took $(($(date +%s) - start)) s"
(cd "$build" && ctest --output-on-failure -j"$(nproc)" --label-exclude 'windows|package')
echo "build and tests took $(($(date +%s) - start)) s"

# preset sanitizer: builds the sanitizer's preset in its own folder and runs the preset's tests.
sanitized() {
    cd "$root"
    cmake --preset "$1" > /dev/null
    cmake --build --preset "$1" -j"$(nproc)"
    ctest --preset "$1"
    echo "with the $2 build and tests: $(($(date +%s) - start)) s"
}
if ((tsan)); then
    sanitized tsan ThreadSanitizer
fi
if ((asan)); then
    sanitized asan AddressSanitizer
fi

if ((windows)); then
    windows_start=$(date +%s)
    "$root/scripts/build-windows.sh"
    echo "Windows build took $(($(date +%s) - windows_start)) s"
    # The tests' Wine prefix, made once: a first start of Wine takes a minute.
    prefix="${VEXMOR_WINDOWS_BUILD_DIR:-$root/build-windows}/wine"
    [ -d "$prefix" ] || WINEPREFIX="$prefix" WINEDEBUG=-all /usr/lib/wine/wine64 wineboot --init
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" --label-regex windows)
    echo "Windows build and checks took $(($(date +%s) - windows_start)) s"
fi

if ((package)); then
    package_start=$(date +%s)
    "$root/scripts/package.sh"
    # The installer's check plays the installed bundle through the Windows host.
    "$root/scripts/build-windows.sh" vexmor_host
    # The install test removes the package itself, even when it fails; a test killed on its time-out cannot, so a
    # package that the run installed is removed here. One that was installed before the run is left alone.
    was_installed=0
    dpkg-query -W -f='${db:Status-Status}' vexmor 2> /dev/null | grep -qx installed && was_installed=1
    status=0
    (cd "$build" && ctest --output-on-failure -j"$(nproc)" --label-regex package) || status=$?
    if ((!was_installed)) && dpkg-query -W -f='${db:Status-Status}' vexmor 2> /dev/null | grep -qx installed; then
        dpkg --purge vexmor > /dev/null
    fi
    echo "packages and their checks took $(($(date +%s) - package_start)) s"
    exit $status
fi
