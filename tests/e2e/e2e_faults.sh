#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# A save that the disk cuts short in the real program: the program says so and carries on, and the
# file on disk keeps every byte it had.
source "$(dirname "$0")/lib.sh"

head -c 40960 /dev/urandom >"$e2e_files/game.nes"
cp "$e2e_files/game.nes" "$e2e_files/original.nes"

# No file may grow beyond 16 KiB from here on, so saving the 40 KiB stops part-way.
ulimit -f 16
start_app "$e2e_files/game.nes"
click_cell 5
click_swatch $((0x30))
keys ctrl+s
boxes() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright game.nes$' 2>/dev/null | wc -l; }
check "the program is still running after the failed save" "$(kill -0 "$e2e_pid" 2>/dev/null && echo yes)" "yes"
check "an error box stands beside the main window" "$(boxes)" "2"
keys Return
check "Enter closes the error box" "$(boxes)" "1"
check "the file on disk keeps every byte" "$(cmp -s "$e2e_files/game.nes" "$e2e_files/original.nes" && echo same)" "same"
check "no temporary file is left behind" "$(ls -A "$e2e_files" | sort | tr '\n' ' ')" "game.nes original.nes "
stop_app

finish
