#!/usr/bin/env bash
# Cross-builds the plug-in for 64-bit Windows into build-windows/ (or $VEXMOR_WINDOWS_BUILD_DIR): the VST3 bundle,
# the standalone app, the headless host and a UI Automation client (tools/uia), with Debian's MinGW-w64 compilers.
# The image libraries the framework links (zlib, libpng, libjpeg-turbo) are built for Windows first from Debian's own
# source packages, fetched with
# apt-get source into the build tree; they are built once and kept. Installs what is missing; a second run only
# builds what changed. Extra arguments name targets.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOR_WINDOWS_BUILD_DIR:-$root/build-windows}"
deps="$build/deps"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs="$(nproc)"

"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev xz-utils bzip2

# Debian's source packages, fetched through an apt configuration of the build's own, so the machine's apt sources
# stay as they are.
apt_dir="$deps/apt"
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/none"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
fetch_sources() {
    if [ ! -f "$apt_dir/updated" ]; then
        mkdir -p "$apt_dir/lists/partial" "$apt_dir/none"
        printf 'deb-src http://deb.debian.org/debian bookworm main\n' > "$apt_dir/sources.list"
        apt-get "${apt_options[@]}" update -qq
        touch "$apt_dir/updated"
    fi
    (cd "$deps/src" && apt-get "${apt_options[@]}" source -qq "$1" > /dev/null)
}

# package: the folder of Debian's source of a package in the deps tree, fetched when it is not there.
source_of() {
    local source
    source="$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)"
    if [ -z "$source" ]; then
        echo "fetching Debian's source of $1" >&2
        fetch_sources "$1"
        source="$(find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)"
    fi
    echo "$source"
}

# package library cmake-options...: builds one library from its Debian source package (patches applied) into the
# deps prefix, static and without its programs; skipped when it is there.
build_library() {
    local package=$1 library=$2
    shift 2
    [ -f "$deps/lib/$library" ] && return
    local source
    source="$(source_of "$package")"
    echo "building $package for Windows from $(basename "$source")"
    cmake -S "$source" -B "$deps/build/$package" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVEXMOR_WINDOWS_DEPS="$deps" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW "$@" > /dev/null
    nice -n 10 cmake --build "$deps/build/$package" -j"$jobs" > "$deps/build/$package.log" ||
        { tail -30 "$deps/build/$package.log"; exit 1; }
    cmake --install "$deps/build/$package" > /dev/null
}

mkdir -p "$deps/src" "$deps/lib" "$deps/include"
# zlib's build adds a DLL beside the static library, which would be found first: only the static library is built.
if [ ! -f "$deps/lib/libz.a" ]; then
    zlib="$(source_of zlib)"
    echo "building zlib for Windows from $(basename "$zlib")"
    cmake -S "$zlib" -B "$deps/build/zlib" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -Wno-deprecated > /dev/null
    nice -n 10 cmake --build "$deps/build/zlib" -j"$jobs" --target zlibstatic > "$deps/build/zlib.log" ||
        { tail -30 "$deps/build/zlib.log"; exit 1; }
    cp "$zlib/zlib.h" "$deps/build/zlib/zconf.h" "$deps/include/"
    cp "$deps/build/zlib/libzlibstatic.a" "$deps/lib/libz.a"
fi
build_library libpng1.6 libpng16.a -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_BUILD_ZLIB=OFF
build_library libjpeg-turbo libjpeg.a -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
# The framework reads the library's internal header, which Debian's development package installs too.
cp -u "$(source_of libjpeg-turbo)/jpegint.h" "$deps/include/"
# The framework includes the header inside a namespace of its own after the Windows headers, whose boolean is the
# same unsigned char: C++ may declare it again there, so the header always does for C++.
sed -i 's|^#ifndef __RPCNDR_H__ .*|#if !defined(__RPCNDR_H__) \|\| defined(__cplusplus)|' "$deps/include/jconfig.h"

cmake --preset windows -S "$root" -B "$build" -DVEXMOR_WINDOWS_DEPS="$deps" > /dev/null
(($#)) || set -- Vexmor_VST3 Vexmor_Standalone vexmor_host vexmor_uia_tree
targets=()
for t in "$@"; do targets+=(--target "$t"); done
nice -n 10 cmake --build "$build" -j"$jobs" "${targets[@]}"
echo "VST3 bundle: $build/source/Vexmor_artefacts/Release/VST3/Vexmor.vst3"
echo "standalone:  $build/source/Vexmor_artefacts/Release/Standalone/Vexmor.exe"
