#!/bin/sh
# Installs Vexmor for the user who runs it, where DAWs and the desktop look for it: the VST3 plug-in into ~/.vst3,
# the LV2 plug-in into ~/.lv2, the app and the exporter into ~/.local/bin, the app's menu entry, icons, manual
# pages and documents under ~/.local/share (or $XDG_DATA_HOME). Run again to update; "./install.sh --uninstall"
# removes every file that it put. Needs no root.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
bin=$HOME/.local/bin

# path in this folder: where it goes.
destination() {
    case $1 in
        lib/vst3/*) echo "$HOME/.vst3/${1#lib/vst3/}" ;;
        lib/lv2/*) echo "$HOME/.lv2/${1#lib/lv2/}" ;;
        bin/*) echo "$bin/${1#bin/}" ;;
        share/*) echo "$data/${1#share/}" ;;
    esac
}

# The files this folder installs, relative to it.
files() {
    (cd "$here" && find lib bin share -type f | sort)
}

# The folders that belong to Vexmor alone: replaced whole on an update, removed whole on uninstalling.
own_folders() {
    echo "$HOME/.vst3/Vexmor.vst3"
    echo "$HOME/.lv2/Vexmor.lv2"
    echo "$data/doc/vexmor"
}

uninstall() {
    files | while IFS= read -r f; do
        rm -f "$(destination "$f")"
    done
    own_folders | while IFS= read -r d; do
        rm -rf "$d"
    done
    echo "Vexmor is removed."
}

# The menu entry starts the app by its full path, since ~/.local/bin is not on every desktop's PATH; quoted as the
# entry's Exec key wants it.
menu_entry() {
    app=$(printf '%s' "$bin/vexmor" | sed 's/[\\"`$]/\\\\&/g')
    while IFS= read -r line; do
        case $line in
            Exec=vexmor) printf 'Exec="%s"\n' "$app" ;;
            *) printf '%s\n' "$line" ;;
        esac
    done < "$1"
}

install_all() {
    own_folders | while IFS= read -r d; do
        rm -rf "$d"
    done
    files | while IFS= read -r f; do
        to=$(destination "$f")
        mkdir -p "$(dirname "$to")"
        case $f in
            share/applications/*.desktop) menu_entry "$here/$f" > "$to" ;;
            *) cp "$here/$f" "$to" ;;
        esac
        chmod "$(if [ -x "$here/$f" ]; then echo 755; else echo 644; fi)" "$to"
    done
    echo "Vexmor is installed:"
    echo "  VST3 plug-in  $HOME/.vst3/Vexmor.vst3"
    echo "  LV2 plug-in   $HOME/.lv2/Vexmor.lv2"
    echo "  app           $bin/vexmor (and in the desktop's menu)"
    echo "  exporter      $bin/vexmor-export"
    echo "Rescan plug-ins in your DAW and insert \"Vexmor\" by Quillfen on an instrument track."
    case ":$PATH:" in
        *":$bin:"*) ;;
        *) echo "$bin is not on your PATH: add it to run vexmor and vexmor-export by name." ;;
    esac
}

case ${1:-} in
    "") install_all ;;
    --uninstall) uninstall ;;
    *)
        echo "usage: ./install.sh [--uninstall]" >&2
        exit 2
        ;;
esac
