#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The file dialogs and the scroll bar under a window manager, as a person meets them: the dialogs
# open in the file's folder, Save As asks before replacing a file and names the document's file
# even when it fails, the search dialog opens on its field, and the scroll bar's arrow and trough
# step from the position.
source "$(dirname "$0")/lib.sh"
start_window_manager

# Every row of 16 bytes holds its row number modulo 64, so the top-left cell tells the view.
rows_file() { # path, rows
    for ((row = 0; row < $2; row++)); do
        printf "$(printf '\\%03o' $((row % 64)))%.0s" {1..16}
    done >"$1"
}
kept="$e2e_files/kept"
mkdir -p "$kept" "$e2e_files/elsewhere"
rows_file "$kept/game.nes" 32
rows_file "$kept/other.nes" 32
printf 'keep me' >"$kept/existing.nes"
mkfifo "$kept/pipe.nes"
# The program runs from another folder, so a dialog that opened in the working folder shows.
cd "$e2e_files/elsewhere"

# How many of the program's windows show with exactly this name, once it is count or after two
# seconds.
windows_named() { # name, count
    local found=0
    for _ in $(seq 20); do
        found="$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" 2>/dev/null | wc -l)"
        [ "$found" -eq "$2" ] && break
        sleep 0.1
    done
    echo "$found"
}
# Types a name into the file dialog's name field, which has the focus when it opens.
type_name() { # name
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
    keys Return
}
top_left() { client_pixel 10 10; }

# File › Save As by keys; given again, after an Escape that closes a menu they left open, where an
# Alt reached the window before its F under load and no menu opened.
save_as() { # name typed
    local attempt
    for attempt in 1 2 3; do
        [ "$attempt" == 1 ] || keys Escape
        keys alt+f a
        [ -n "$(wait_window 'Save As')" ] && break
    done
    type_name "$1"
}

start_app "$kept/game.nes"
keys ctrl+o
wait_window Open >/dev/null
type_name other.nes
check "the open dialog starts in the open file's folder" "$(window_name)" "Tintwright other.nes"
stop_app

start_app "$kept/game.nes"
save_as new.nes
check "the Save As dialog starts in the open file's folder" "$(cmp -s "$kept/new.nes" "$kept/game.nes" && echo saved)" saved
stop_app

start_app "$kept/other.nes"
save_as "$kept/existing.nes"
check "Save As asks before replacing a file" "$(windows_named 'Save As' 2)" 2
keys Escape
check "No returns to the file dialog" "$(windows_named 'Save As' 1)" 1
keys Escape
check "and the file is untouched" "$(cmp -s "$kept/existing.nes" <(printf 'keep me') && echo untouched)" untouched
check "the file dialog is gone" "$(window_closed 'Save As')" closed
stop_app

# A Save As that fails names the document's file all the same: Ctrl+S retries it and leaves the
# file the user kept apart alone.
start_app "$kept/other.nes"
save_as "$kept/pipe.nes"
check "replacing the pipe is asked too" "$(windows_named 'Save As' 2)" 2
keys alt+y
check "the failed save shows its error" "$(windows_named 'Tintwright other.nes' 2)" 2
keys Return
check "the error box closes" "$(windows_named 'Tintwright other.nes' 1)" 1
click_cell 0
click_swatch $((0x30))
keys ctrl+s
check "Ctrl+S retries the failed name" "$(windows_named 'Tintwright other.nes' 2)" 2
keys Return
check "and leaves the file opened before untouched" "$(byte_at "$kept/other.nes" 0)" 0
stop_app

# The search dialog starts on its field every time it opens, wherever the focus was when it closed.
start_app "$kept/other.nes"
field_shot() { # name
    wait_window 'Palette search' >/dev/null
    sleep 0.3
    # The window manager activates the dialog it shows.
    import -window "$(xdotool getactivewindow)" -crop 121x20+80+8 +repage "$e2e_root/$1.png"
}
same_shots() { [ "$(compare -metric AE "$e2e_root/$1.png" "$e2e_root/$2.png" null: 2>&1 || true)" == 0 ] && echo same || echo different; }
keys ctrl+f
field_shot first
keys Tab
field_shot left
check "the field looks different once the focus left it" "$(same_shots first left)" different
# Closed as a person closes a tool window, through the window manager.
keys alt+F4
keys ctrl+f
field_shot again
check "the search dialog opens on its field again" "$(same_shots first again)" same
stop_app

# Two Page Downs on a 512-byte file put the position past the thumb; one step up from there is
# still the last full page, not the row above it.
bar_x=269
start_app "$kept/game.nes"
keys Next Next
click_client "$bar_x" 8
check "the up arrow steps from the position" "$(top_left)" "$(palette_colour 16)"
stop_app
start_app "$kept/game.nes"
keys Next Next
click_client "$bar_x" 40
check "the trough above the thumb pages from the position" "$(top_left)" "$(palette_colour 16)"
stop_app

finish
