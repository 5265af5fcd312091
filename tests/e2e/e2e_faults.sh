#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# A save that the disk cuts short in the real program: the program says so and carries on, and the
# file on disk keeps every byte it had. A file too large for the program's memory is reported.
source "$(dirname "$0")/lib.sh"

head -c 40960 /dev/urandom >"$e2e_files/game.nes"
cp "$e2e_files/game.nes" "$e2e_files/original.nes"

# No file may grow beyond 16 KiB from here on. A save that cannot replace the file writes only
# the changed byte in place, so the byte changed lies past that limit, where no write may go.
ulimit -S -f 16
start_app "$e2e_files/game.nes"
jump_to 6000
click_swatch $((0x30))
keys ctrl+s
boxes() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright game.nes$' 2>/dev/null | wc -l; }
# The save runs beside the window, which shows the box once it has failed.
for _ in $(seq 50); do [ "$(boxes)" -eq 2 ] && break; sleep 0.1; done
check "the program is still running after the failed save" "$(kill -0 "$e2e_pid" 2>/dev/null && echo yes)" "yes"
check "an error box stands beside the main window" "$(boxes)" "2"
keys Return
check "Enter closes the error box" "$(boxes)" "1"
check "the file on disk keeps every byte" "$(cmp -s "$e2e_files/game.nes" "$e2e_files/original.nes" && echo same)" "same"
check "no temporary file is left behind" "$(ls -A "$e2e_files" | sort | tr '\n' ' ')" "game.nes original.nes "
stop_app

# A file larger than the memory the program may have: it says so in a box and shows no document.
# AddressSanitizer reserves more address space than the limit allows, so its build cannot start.
if [[ "$(ldd "$e2e_binary")" == *libasan* ]]; then
    echo "skip: the memory limit leaves AddressSanitizer no room to start"
else
    ulimit -S -f unlimited
    truncate -s 1500000000 "$e2e_files/huge.nes"
    ulimit -S -v 1200000
    startup_windows() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright$' 2>/dev/null | wc -l; }
    # The main window comes first, then the box over it.
    start_app "$e2e_files/huge.nes"
    check "the main window shows, with no document" "$(window_name)" "Tintwright"
    for _ in $(seq 50); do [ "$(startup_windows)" -eq 2 ] && break; sleep 0.1; done
    check "an error box says the file did not fit" "$(startup_windows)" "2"
    box="$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright$' | grep -vx "$e2e_window" | head -n 1)"
    xdotool windowfocus --sync "$box"
    keys Return
    check "Enter closes the box" "$(startup_windows)" "1"
    check "the program is still running" "$(kill -0 "$e2e_pid" 2>/dev/null && echo yes)" "yes"
    stop_app
fi

finish
