#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# File names with characters that toolkits like to interpret, in the real title bar and the error
# box's title bar: each shows exactly as it is.
source "$(dirname "$0")/lib.sh"

# The names of every window of the program on screen, one a line, sorted.
window_names() {
    for id in $(xdotool search --all --onlyvisible --pid "$e2e_pid" --name '' 2>/dev/null); do
        xdotool getwindowname "$id"
    done | sort
}
# The names once this many windows show, or after ten seconds: the save runs off the window's
# thread, and its error box may take a while on a busy machine.
window_names_of() { # count
    for _ in $(seq 100); do
        [ "$(window_names | grep -c .)" -eq "$1" ] && break
        sleep 0.1
    done
    window_names
}

names=("a[*]b.nes" "[*][*] 100%1 R&D.nes" "<b>bold<i> &amp; x.nes" "ゲーム [*] テスト.nes" "  blanks  .nes")
for name in "${names[@]}"; do
    head -c 4096 /dev/urandom >"$e2e_files/$name"
    start_app "$e2e_files/$name"
    check "the caption names '$name'" "$(window_name)" "Tintwright $name"
    stop_app
done

# A save that the disk cuts short shows the error box, captioned with the application title.
name="a[*]b & <b>.nes"
head -c 40960 /dev/urandom >"$e2e_files/$name"
# No file may grow beyond 16 KiB, and a save that cannot replace the file writes only the changed
# byte in place: the byte changed lies past that limit, where no write may go.
ulimit -f 16
start_app "$e2e_files/$name"
jump_to 6000
click_swatch $((0x30))
keys ctrl+s
check "the error box and the main window both name '$name'" "$(window_names_of 2)" \
    "$(printf 'Tintwright %s\nTintwright %s' "$name" "$name")"
keys Return
check "Enter closes the error box" "$(window_names_of 1)" "Tintwright $name"
stop_app

finish
