#!/usr/bin/env bash
# Builds the release packages into dist/ (or $VEXMOR_DIST_DIR) and nothing else there: the Debian package, the
# Linux archive with its install.sh, the Windows installer and the Windows VST3 bundle as a zip, and SHA256SUMS.
# Builds what is missing first: the Linux Release build without tests in build-release/ (the "release" preset) and
# the Windows cross build in build-windows/ (scripts/build-windows.sh). Installs the tools it needs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dist="${VEXMOR_DIST_DIR:-$root/dist}"
release="${VEXMOR_RELEASE_BUILD_DIR:-$root/build-release}"
windows="${VEXMOR_WINDOWS_BUILD_DIR:-$root/build-windows}"
packaging="$root/packaging"

# The documents every package carries: in the documentation folder on Linux, beside the app on Windows and in the
# Windows zip; the manual joins them once it is built.
documents=("$root/LICENSE" "$root/resources/VT323-OFL.txt" "$root/CHANGELOG.md")

start=$(date +%s)
"$root/scripts/setup.sh" dpkg-dev nsis pandoc zip binutils
cmake --preset release -S "$root" -B "$release" > /dev/null
nice -n 10 cmake --build "$release" -j"$(nproc)" --target Vexmor_VST3 Vexmor_LV2 Vexmor_Standalone vexmor_export \
    icon_layout
"$root/scripts/build-windows.sh" Vexmor_VST3 Vexmor_Standalone
echo "builds took $(($(date +%s) - start)) s"

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$release/CMakeCache.txt")"
[ -n "$version" ] || { echo "package: no project version in $release/CMakeCache.txt" >&2; exit 1; }
# Every file is dated by the last commit (or the SOURCE_DATE_EPOCH given), so that the same sources give the same
# packages.
SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2> /dev/null || date +%s)}"
export SOURCE_DATE_EPOCH
year="$(date -u -d "@$SOURCE_DATE_EPOCH" +%Y)"
artefacts="$release/source/Vexmor_artefacts/Release"
windows_artefacts="$windows/source/Vexmor_artefacts/Release"

work="$release/packaging"
rm -rf "$work" "$dist"
mkdir -p "$work" "$dist"

# The user's manual, one HTML file with its pictures inside, goes with the documents (and gets its own Start-menu
# shortcut on Windows).
"$root/scripts/manual.sh" "$work/manual" > /dev/null
documents+=("$work/manual/manual.html")

# file: the file with the release's version and year filled in.
filled() {
    sed -e "s/@VERSION@/$version/g" -e "s/@YEAR@/$year/g" "$1"
}

# folder: every file and folder in it dated by the last commit, with a package's permissions.
settle() {
    find "$1" -type d -exec chmod 755 {} +
    find "$1" -type f -exec chmod 644 {} +
    find "$1" -type f -path '*/bin/*' -exec chmod 755 {} +
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# The Linux tree under usr/, as the Debian package installs it; the archive holds the same files.
tree="$work/tree/usr"
mkdir -p "$tree/lib/vst3" "$tree/lib/lv2" "$tree/bin" "$tree/share/applications" "$tree/share/man/man1" \
    "$tree/share/doc/vexmor"
cp -R "$artefacts/VST3/Vexmor.vst3" "$tree/lib/vst3/"
cp -R "$artefacts/LV2/Vexmor.lv2" "$tree/lib/lv2/"
cp "$artefacts/Standalone/Vexmor" "$tree/bin/vexmor"
cp "$release/tools/export/vexmor-export" "$tree/bin/"
find "$tree" -type f \( -name '*.so' -o -path '*/bin/*' \) \
    -exec strip --strip-unneeded --remove-section=.comment --remove-section=.note {} +
cp "$packaging/linux/vexmor.desktop" "$tree/share/applications/"
"$root/tools/icon/render-icons.sh" "$release/tools/icon/icon_layout" "$root/resources/panel.jpg" "$work/icons"
for size in 48 128 256; do
    mkdir -p "$tree/share/icons/hicolor/${size}x$size/apps"
    cp "$work/icons/vexmor-$size.png" "$tree/share/icons/hicolor/${size}x$size/apps/vexmor.png"
done
for page in vexmor vexmor-export; do
    filled "$packaging/man/$page.1.md" | pandoc --standalone --from markdown --to man |
        gzip -9n > "$tree/share/man/man1/$page.1.gz"
done
cp "${documents[@]}" "$tree/share/doc/vexmor/"
filled "$packaging/debian/copyright" > "$tree/share/doc/vexmor/copyright"
settle "$work/tree"

# The Debian package: the tree, Debian's changelog and the control file with the dependencies that dpkg-shlibdeps
# finds in the binaries. The framework opens the X11 libraries at run time, which no linker table shows.
deb="$work/deb"
cp -a "$work/tree" "$deb"
mkdir -p "$deb/DEBIAN" "$work/shlibs/debian"
printf 'vexmor (%s) stable; urgency=medium\n\n  * Release %s: see CHANGELOG.md beside this file.\n\n -- %s  %s\n' \
    "$version" "$version" "Quillfen <vexmor@quillfen.example.org>" "$(date -u -R -d "@$SOURCE_DATE_EPOCH")" |
    gzip -9n > "$deb/usr/share/doc/vexmor/changelog.gz"
printf 'Source: vexmor\n\nPackage: vexmor\nArchitecture: amd64\n' > "$work/shlibs/debian/control"
mapfile -t binaries < <(find "$deb/usr" -type f \( -name '*.so' -o -path '*/bin/*' \))
shlibs="$(cd "$work/shlibs" && dpkg-shlibdeps -O "${binaries[@]}" | sed -n 's/^shlibs:Depends=//p')"
filled "$packaging/debian/control" |
    sed -e "s/@DEPENDS@/$shlibs, libx11-6, libxext6/" \
        -e "s/@INSTALLED_SIZE@/$(du -s -k --apparent-size "$deb/usr" | cut -f1)/" > "$deb/DEBIAN/control"
(cd "$deb" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$deb/DEBIAN/md5sums"
settle "$deb"
dpkg-deb --root-owner-group -Zxz --build "$deb" "$dist/vexmor_${version}_amd64.deb" > /dev/null

# The Linux archive: the tree without usr/, with install.sh and README.txt in a folder named as the archive.
archive="Vexmor-$version-linux-x86_64"
mkdir -p "$work/archive"
cp -a "$work/tree/usr" "$work/archive/$archive"
cp "$packaging/linux/install.sh" "$work/archive/$archive/"
filled "$packaging/linux/README.txt" > "$work/archive/$archive/README.txt"
settle "$work/archive"
chmod 755 "$work/archive/$archive/install.sh"
tar -C "$work/archive" --sort=name --owner=0 --group=0 --numeric-owner -c "$archive" | gzip -9n \
    > "$dist/$archive.tar.gz"

# Windows: the bundle and the app stripped of their symbols; the documents beside the app, a name without an
# extension taking ".txt" so that Windows opens it.
win="$work/windows"
mkdir -p "$win/app" "$win/documents"
cp -R "$windows_artefacts/VST3/Vexmor.vst3" "$win/"
cp "$windows_artefacts/Standalone/Vexmor.exe" "$work/icons/vexmor.ico" "$win/app/"
x86_64-w64-mingw32-strip --strip-unneeded "$win/Vexmor.vst3/Contents/x86_64-win/Vexmor.vst3" "$win/app/Vexmor.exe"
for document in "${documents[@]}"; do
    name="$(basename "$document")"
    [[ $name == *.* ]] || name+=.txt
    cp "$document" "$win/documents/$name"
done
cp "$win/documents/"* "$win/app/"
settle "$win"
for file in "$win/app/"*; do
    printf 'File "%s"\n' "$file" >> "$win/app-files.nsh"
    printf 'Delete "$INSTDIR\\%s"\n' "$(basename "$file")" >> "$win/app-remove.nsh"
done
makensis -V2 -NOCD -DVERSION="$version" -DOUTFILE="$dist/Vexmor-$version-windows-x64-setup.exe" \
    -DBUNDLE="$win/Vexmor.vst3" -DAPP="$win/app" -DAPP_FILES="$win/app-files.nsh" \
    -DAPP_REMOVE="$win/app-remove.nsh" -DLICENSE="$root/LICENSE" \
    -DSIZE_KB="$(du -s -k --apparent-size -c "$win/Vexmor.vst3" "$win/app" | tail -1 | cut -f1)" \
    "$packaging/windows/vexmor.nsi" > "$work/makensis.log" || { cat "$work/makensis.log"; exit 1; }
# The bundle alone for copying by hand, with the documents (the licences among them) beside it.
zip="$dist/Vexmor-$version-windows-x64.zip"
(cd "$win" && zip -q -X -r -9 "$zip" Vexmor.vst3 && zip -q -X -j -9 "$zip" documents/*)

(cd "$dist" && sha256sum -- * > SHA256SUMS)
echo "packages took $(($(date +%s) - start)) s:"
ls -l "$dist"
