#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The file dialogs of the desktops people use, driven by keys as a person drives them: GTK's, which
# Qt shows on GNOME (the gtk3 platform theme), or the desktop portal's, which sandboxed and portal
# desktops show (the xdgdesktopportal theme, with xdg-desktop-portal and its GTK backend on a
# session bus of the test's own). Save As onto an existing file, by a name typed without its
# extension or by the name the dialog shows for one that is not UTF-8, is asked about once, and No
# leaves the file as it was; the dialogs start in a folder whose name is not UTF-8.
# Arguments: the built program, "gtk3" or "portal", and Qt's plugin folder.
source "$(dirname "$0")/lib.sh"
kind="$2"
qt_plugins="$3"
skipped=77

# Nothing of this machine's user may leak in: settings, bookmarks and recent files are the test's.
export HOME="$e2e_root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LANGUAGE= NO_AT_BRIDGE=1
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
services="$e2e_root/services"
mkdir -p "$services"

case "$kind" in
gtk3)
    [ -e "$qt_plugins/platformthemes/libqgtk3.so" ] ||
        { echo "skip: Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)"; exit "$skipped"; }
    export QT_QPA_PLATFORMTHEME=gtk3
    ;;
portal)
    [ -e "$qt_plugins/platformthemes/libqxdgdesktopportal.so" ] ||
        { echo "skip: Qt's portal platform theme is not installed (qt6-xdgdesktopportal-platformtheme)"; exit "$skipped"; }
    for program in /usr/libexec/xdg-desktop-portal /usr/libexec/xdg-desktop-portal-gtk; do
        [ -x "$program" ] || { echo "skip: $program is not installed"; exit "$skipped"; }
    done
    export QT_QPA_PLATFORMTHEME=xdgdesktopportal
    # Older portals pick the GTK backend for GNOME, newer ones by their configuration.
    export XDG_CURRENT_DESKTOP=GNOME
    mkdir -p "$XDG_CONFIG_HOME/xdg-desktop-portal"
    printf '[preferred]\ndefault=gtk\n' >"$XDG_CONFIG_HOME/xdg-desktop-portal/portals.conf"
    # A bus that starts only the portal and its GTK backend: the document portal would mount a
    # FUSE file system in the runtime folder, which a program outside a sandbox never needs.
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' org.freedesktop.portal.Desktop /usr/libexec/xdg-desktop-portal \
        >"$services/org.freedesktop.portal.Desktop.service"
    printf '[D-BUS Service]\nName=%s\nExec=%s\n' org.freedesktop.impl.portal.desktop.gtk \
        /usr/libexec/xdg-desktop-portal-gtk >"$services/org.freedesktop.impl.portal.desktop.gtk.service"
    ;;
*)
    echo "usage: $0 PROGRAM gtk3|portal QT_PLUGIN_FOLDER" >&2
    exit 2
    ;;
esac
# GTK would otherwise start a bus of its own that outlives the test.
start_session_bus "$services"
# xdotool types a character the keyboard map lacks by mapping a spare key to it for that one key
# press, which a busy program may read after the map has changed back: the replacement character
# gets a key of its own before the program starts.
spare_key="$(xmodmap -pke | awk 'NF == 3 && $2 > 8 && !found { print $2; found = 1 }')"
xmodmap -e "keycode $spare_key = 0x100fffd"
start_window_manager

# The services the bus started end with the test, before the harness removes their folders.
end_services() {
    local name pid
    for name in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk; do
        pid="$(dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '{print $2}')"
        [ -z "$pid" ] || e2e_pids+=("$pid")
    done
}

# The portal answers once it has found a backend for its file chooser; where it cannot start here,
# there is no portal dialog to test.
if [ "$kind" == portal ] &&
    ! answer="$(dbus-send --session --print-reply=literal --dest=org.freedesktop.portal.Desktop \
        /org/freedesktop/portal/desktop org.freedesktop.DBus.Properties.Get \
        string:org.freedesktop.portal.FileChooser string:version 2>&1)"; then
    echo "skip: the desktop portal's file chooser does not start here: $answer"
    end_services
    exit "$skipped"
fi
[ "$kind" == gtk3 ] || end_services

kept="$e2e_files/kept"
mkdir -p "$kept"
head -c 512 /dev/zero >"$kept/game.nes"
printf 'keep me' >"$kept/victim.nes"
sjis="$kept/sjis_"$'\x83\x5e\x83\x43'.nes
printf 'keep me too' >"$sjis"
# Qt and GTK show each byte that is not UTF-8 as the replacement character.
sjis_shown="sjis_"$'\xef\xbf\xbd'"^"$'\xef\xbf\xbd'"C.nes"
bytes_folder="$e2e_files/roms"$'\x83\x5e'
mkdir -p "$bytes_folder"
head -c 512 /dev/zero >"$bytes_folder/game.nes"
cd "$e2e_files"

# The file dialog and the program's question are both titled "Save As"; the question is the small
# one. Prints what shows, in that order, once it is expected or after five seconds.
save_as_windows() {
    local window width
    for window in $(xdotool search --all --onlyvisible --name '^Save As$' 2>/dev/null); do
        width="$(xwininfo -id "$window" 2>/dev/null | awk '/^ *Width:/ {print $2}')"
        [ -n "$width" ] || continue
        if [ "$width" -ge 500 ]; then echo dialog; else echo question; fi
    done | sort | tr '\n' ' ' | sed 's/ $//'
}
wait_save_as() { # what is expected to show
    local shown=""
    for _ in $(seq 100); do
        shown="$(save_as_windows)"
        [ "$shown" == "$1" ] && break
        sleep 0.1
    done
    echo "${shown:-nothing}"
}
# File › Save As by keys. Under load an Alt can reach the window before its F, which then opens no
# menu, or the A can reach a menu not yet open: the keys are given again, after an Escape that
# closes whatever menu they left open. Prints what shows, as wait_save_as does.
open_save_as() {
    local shown=nothing attempt
    for attempt in 1 2 3; do
        [ "$attempt" == 1 ] || keys Escape
        keys alt+f a
        for _ in $(seq 50); do
            shown="$(save_as_windows)"
            [ "$shown" == dialog ] && break 2
            sleep 0.1
        done
    done
    echo "${shown:-nothing}"
}
# Which dialog shows: GTK's file chooser names its window's role, Qt's own does not; the portal's
# runs in the portal's backend, GTK's otherwise in the program.
dialog_kind() {
    local window
    for window in $(xdotool search --all --onlyvisible --name '^Save As$' 2>/dev/null); do
        [ "$(xwininfo -id "$window" | awk '/^ *Width:/ {print $2}')" -ge 500 ] || continue
        if ! xprop -id "$window" WM_WINDOW_ROLE | grep -q '"GtkFileChooserDialog"'; then
            echo "Qt's"
        elif [ "$(xdotool getwindowpid "$window" 2>/dev/null)" == "$e2e_pid" ]; then
            echo "GTK's, in the program"
        else
            echo "GTK's, in another process"
        fi
        return
    done
}
# Types into the dialog's name field, which has the focus once the dialog shows.
type_name() { # name
    sleep 1
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 30 "$1"
    sleep 0.3
    keys Return
}
# Closes the dialog that has just shown again a moment after it shows, as a person would. Under the
# whole CI's load, a portal dialog closed at once twice left the program waiting for its answer (the
# next Save As showed nothing): most likely the answer came before Qt listened for it.
close_dialog() {
    sleep 1
    keys Escape
}
unchanged() { # file, what it held
    cmp -s "$1" <(printf '%s' "$2") && echo unchanged || echo changed
}

start_app "$kept/game.nes"
check "the $kind dialog shows" "$(open_save_as)" dialog
expected_kind="GTK's, in the program"
[ "$kind" == gtk3 ] || expected_kind="GTK's, in another process"
check "it is the $kind dialog, not Qt's own" "$(dialog_kind)" "$expected_kind"
[ "$kind" == gtk3 ] || end_services
type_name victim
check "a name typed without its extension onto an existing file is asked about once" \
    "$(wait_save_as question)" question
keys Escape
check "No returns to the dialog" "$(wait_save_as dialog)" dialog
close_dialog
check "and the file keeps its bytes" "$(unchanged "$kept/victim.nes" 'keep me')" unchanged

# A slow program (the sanitizer build) may still be closing the dialog, with the main window not
# yet taking keys again.
for _ in $(seq 100); do [ -z "$(save_as_windows)" ] && break; sleep 0.1; done
refocus_main
shown_again="$(open_save_as)"
check "the dialog shows again" "$shown_again" dialog
if [ "$shown_again" != dialog ]; then
    echo "--- the windows that show:"
    for window in $(xdotool search --all --onlyvisible --name . 2>/dev/null); do
        echo "$window $(xdotool getwindowname "$window" 2>/dev/null)"
    done
    echo "--- the program said:"
    cat "$e2e_root/app.log"
fi
type_name "$sjis_shown"
check "the name shown for a file named in Shift-JIS is asked about once" "$(wait_save_as question)" question
keys Escape
check "No returns to the dialog there too" "$(wait_save_as dialog)" dialog
close_dialog
check "and that file keeps its bytes" "$(unchanged "$sjis" 'keep me too')" unchanged
# Listed with each byte that is not text escaped, so that a name made by mistake shows as it is.
check "no file was made under the name as shown" "$(LC_ALL=C ls -b "$kept" | tr '\n' ' ')" \
    'game.nes sjis_\203^\203C.nes victim.nes '
stop_app

start_app "$bytes_folder/game.nes"
check "the dialog shows for a file in a folder named in bytes" "$(open_save_as)" dialog
type_name new
for _ in $(seq 50); do
    [ -e "$bytes_folder/new.nes" ] && break
    sleep 0.1
done
check "the dialog started in that folder, and the file is saved there" \
    "$(cmp -s "$bytes_folder/new.nes" "$bytes_folder/game.nes" && echo saved)" saved
check "Save As of a new name asks nothing" "$(save_as_windows)" ""
check "and not in the folder above" "$(ls "$e2e_files" | grep -c new)" 0
stop_app

# The portal's Open takes a folder only from Qt releases that hand it one; what this Qt sends is
# noted, not held to.
if [ "$kind" == portal ]; then
    dbus-monitor --session "type='method_call',interface='org.freedesktop.portal.FileChooser',member='OpenFile'" \
        >"$e2e_root/open-call.log" 2>&1 &
    e2e_pids+=("$!")
    sleep 0.5
fi
start_app "$kept/game.nes"
keys ctrl+o
open_shown=""
for _ in $(seq 50); do
    open_shown="$(xdotool search --all --onlyvisible --name '^Open$' 2>/dev/null | head -n 1 || true)"
    [ -n "$open_shown" ] && break
    sleep 0.1
done
check "the Open dialog is titled Open" "$([ -n "$open_shown" ] && echo shown)" shown
keys Escape
if [ "$kind" == portal ]; then
    if grep -q current_folder "$e2e_root/open-call.log"; then
        echo "note: this Qt hands the portal's Open the folder"
    else
        echo "note: this Qt hands the portal's Open no folder"
    fi
fi
stop_app

finish
