#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Finding a palette run and jumping to an address in the real window, then recolouring there.
source "$(dirname "$0")/lib.sh"

head -c 4096 /dev/zero >"$e2e_files/game.nes"
printf '\x0f\x30\x16\x27' | dd of="$e2e_files/game.nes" bs=1 seek=$((0x345)) conv=notrunc 2>/dev/null
cp "$e2e_files/game.nes" "$e2e_files/original.nes"

start_app "$e2e_files/game.nes"

keys ctrl+f
search="$(wait_window "Palette search")"
check "Ctrl+F opens the search dialog" "$([ -n "$search" ] && echo open)" "open"
xdotool windowfocus --sync "$search"
slot=0
for colour in $((0x0f)) $((0x30)) $((0x16)) $((0x27)); do
    click_in_window "$search" $((7 + slot * 16 + 8)) $((10 + 8))
    click_in_window "$search" $((7 + (colour % 16) * 16 + 8)) $((34 + (colour / 16) * 16 + 8))
    slot=$((slot + 1))
done
keys Return
check "Enter closes the search dialog" "$(window_closed "Palette search")" "closed"
refocus_main

click_swatch $((0x21))
keys ctrl+s
check "the found run's first byte took the new colour" \
    "$(cmp -l "$e2e_files/original.nes" "$e2e_files/game.nes" | awk '{print $1, $2, $3}')" \
    "$(printf '%d %o %o' $((0x345 + 1)) $((0x0f)) $((0x21)))"
cp "$e2e_files/game.nes" "$e2e_files/found.nes"

keys ctrl+j
jump="$(wait_window "Jump to...")"
check "Ctrl+J opens the jump dialog" "$([ -n "$jump" ] && echo open)" "open"
xdotool windowfocus --sync "$jump"
keys ctrl+a
xdotool type --delay 50 "7ab"
keys Return
check "Enter closes the jump dialog" "$(window_closed "Jump to...")" "closed"
refocus_main

click_swatch $((0x2a))
keys ctrl+s
check "the byte at the typed address took the new colour" \
    "$(cmp -l "$e2e_files/found.nes" "$e2e_files/game.nes" | awk '{print $1, $2, $3}')" \
    "$(printf '%d %o %o' $((0x7ab + 1)) 0 $((0x2a)))"
stop_app

finish
