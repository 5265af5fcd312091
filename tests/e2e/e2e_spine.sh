#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The real program under X: start-up, opening from the command line, saving and leaving.
source "$(dirname "$0")/lib.sh"

head -c 40976 /dev/urandom >"$e2e_files/game.nes"
cp "$e2e_files/game.nes" "$e2e_files/original.nes"

start_app
check "caption at start" "$(window_name)" "Tintwright"
stop_app

start_app "$e2e_files/game.nes"
check "caption after opening from the command line" "$(window_name)" "Tintwright game.nes"
inode_before="$(stat -c %i "$e2e_files/game.nes")"
keys ctrl+s
check "Ctrl+S on an unedited file keeps every byte" "$(cmp -s "$e2e_files/game.nes" "$e2e_files/original.nes" && echo same)" "same"
check "Ctrl+S on an unedited file leaves it in place" "$(stat -c %i "$e2e_files/game.nes")" "$inode_before"
click_cell 5
click_swatch $((0x30))
keys ctrl+s
# The save runs off the window's thread and may take a while on a busy machine.
for _ in $(seq 100); do [ "$(stat -c %i "$e2e_files/game.nes")" != "$inode_before" ] && break; sleep 0.1; done
check "Ctrl+S after an edit replaced the file" "$([ "$(stat -c %i "$e2e_files/game.nes")" != "$inode_before" ] && echo yes)" "yes"
check "the replacement differs in the edited byte alone" "$(cmp -l "$e2e_files/game.nes" "$e2e_files/original.nes" | awk '{ print $1, $2 }')" "6 60"
keys alt+F4
check "Alt+F4 ends the program without a prompt" "$(app_ended)" "yes"

start_app "$e2e_files/missing.nes"
check "a missing file opens nothing" "$(window_name)" "Tintwright"
stop_app

start_app "$e2e_files/game.nes" "$e2e_files/game.nes"
check "two arguments open nothing" "$(window_name)" "Tintwright"
stop_app

start_app "" "$e2e_files/game.nes"
check "an empty argument is not counted" "$(window_name)" "Tintwright game.nes"
stop_app

finish
