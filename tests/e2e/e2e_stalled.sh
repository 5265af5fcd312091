#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# A network folder that stops answering, as bindfs does when stopped: Ctrl+S shows the progress
# window, Cancel gives the window back at once, a second save waits for the first, and once the
# folder answers again the file is as it was and a save goes through. The program ends while a
# save is still stuck, and started on a file there it shows its window first.
source "$(dirname "$0")/lib.sh"

if [ "$(id -u)" -ne 0 ] || ! command -v bindfs >/dev/null || [ ! -e /dev/fuse ]; then
    echo "skip: a FUSE folder of the test's own needs root, bindfs (scripts/setup installs it) and /dev/fuse"
    exit 0
fi

below="$e2e_root/below"
folder="$e2e_root/mounted"
mkdir -p "$below" "$folder"
head -c 65536 /dev/urandom >"$below/game.nes"
cp "$below/game.nes" "$e2e_files/original.nes"
bindfs -f "$below" "$folder" &
bindfs_pid=$!
e2e_stalled_cleanup() {
    kill -CONT "$bindfs_pid" 2>/dev/null || true
    fusermount -u "$folder" 2>/dev/null || umount -l "$folder" 2>/dev/null || true
    kill "$bindfs_pid" 2>/dev/null || true
    wait "$bindfs_pid" 2>/dev/null || true
    e2e_cleanup
}
trap e2e_stalled_cleanup EXIT
for _ in $(seq 50); do mountpoint -q "$folder" && break; sleep 0.1; done
mountpoint -q "$folder" || { echo "FAIL: bindfs did not mount"; exit 1; }

start_window_manager
stall() { kill -STOP "$bindfs_pid"; }
answer_again() { kill -CONT "$bindfs_pid"; }
# The main window and the progress window carry the same caption.
windows_named() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" 2>/dev/null | wc -l; }
wait_windows() { # name, count
    for _ in $(seq 100); do [ "$(windows_named "$1")" -eq "$2" ] && break; sleep 0.1; done
    windows_named "$1"
}
progress_window() { # name
    xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" | grep -vx "$e2e_window" | head -n 1 || true
}
cancel_progress() { # name
    local window
    window="$(progress_window "$1")"
    [ -n "$window" ] && xdotool windowfocus --sync "$window"
    keys Escape
}
folder_settled() { # expected listing of the folder below
    for _ in $(seq 50); do [ "$(ls -A "$below" | tr '\n' ' ')" == "$1" ] && break; sleep 0.1; done
    ls -A "$below" | tr '\n' ' '
}

start_app "$folder/game.nes"
click_cell 5
click_swatch $((0x30))
stall
keys ctrl+s
check "a stalled save shows the progress window" "$(wait_windows 'Tintwright game.nes' 2)" "2"
import -window root "$e2e_root/progress.png"
check "the progress window names the file" \
    "$(xdotool getwindowname "$(progress_window 'Tintwright game.nes')")" "Tintwright game.nes"
cancel_progress 'Tintwright game.nes'
check "Cancel closes it at once" "$(wait_windows 'Tintwright game.nes' 1)" "1"
refocus_main
keys ctrl+j
check "the window is the user's again: Jump to opens" "$([ -n "$(wait_window 'Jump to...')" ] && echo yes)" "yes"
keys Escape
refocus_main
keys ctrl+s
check "a second save waits for the stuck one, in its own progress window" "$(wait_windows 'Tintwright game.nes' 2)" "2"
cancel_progress 'Tintwright game.nes'
check "and is cancelled as well" "$(wait_windows 'Tintwright game.nes' 1)" "1"
answer_again
check "once the folder answers, no temporary file is left" "$(folder_settled 'game.nes ')" "game.nes "
check "and the file is as it was" "$(cmp -s "$below/game.nes" "$e2e_files/original.nes" && echo same)" "same"
refocus_main
keys ctrl+s
for _ in $(seq 50); do [ "$(byte_at "$below/game.nes" 5)" == "$((0x30))" ] && break; sleep 0.1; done
check "a save then goes through" "$(byte_at "$below/game.nes" 5)" "$((0x30))"
cp "$below/game.nes" "$e2e_files/saved.nes"

click_swatch $((0x31))
stall
keys ctrl+s
check "another stalled save shows its window" "$(wait_windows 'Tintwright game.nes' 2)" "2"
cancel_progress 'Tintwright game.nes'
refocus_main
keys alt+F4
check "the program ends while the save is still stuck" "$(app_ended)" "yes"
answer_again
check "the stuck save left no temporary file" "$(folder_settled 'game.nes ')" "game.nes "
check "and the file as it was saved before" "$(cmp -s "$below/game.nes" "$e2e_files/saved.nes" && echo same)" "same"

stall
start_app "$folder/game.nes"
check "started on a stalled folder, the window shows first" "$(window_name)" "Tintwright"
check "with the progress window of the open" "$(wait_windows Tintwright 2)" "2"
cancel_progress Tintwright
check "Cancel leaves the window with no document" "$(wait_windows Tintwright 1)" "1"
refocus_main
keys alt+F4
check "and the program ends" "$(app_ended)" "yes"
answer_again

finish
