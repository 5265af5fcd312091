#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Browsing and recolouring a byte in the real window, then saving it.
source "$(dirname "$0")/lib.sh"

# Palette bytes only, so that every cell shows its own colour.
head -c 4096 /dev/urandom | od -An -v -tu1 | tr -s ' ' '\n' | sed '/^$/d' |
    awk '{printf "%c", $1 % 64}' >"$e2e_files/game.nes"
printf '\x01' | dd of="$e2e_files/game.nes" bs=1 seek=$((0x23)) conv=notrunc 2>/dev/null
cp "$e2e_files/game.nes" "$e2e_files/original.nes"

start_app "$e2e_files/game.nes"
check "cell 0x05 shows its colour" "$(client_pixel $((2 + 5 * 16 + 1)) $((2 + 1)))" \
    "$(palette_colour "$(byte_at "$e2e_files/game.nes" 5)")"

click_cell $((0x23))
click_swatch $((0x30))
check "the recoloured cell shows the new colour" "$(client_pixel $((2 + 3 * 16 + 1)) $((2 + 2 * 16 + 1)))" \
    "$(palette_colour 48)"
keys ctrl+s
check "the saved file differs in exactly the recoloured byte" "$(cmp -l "$e2e_files/original.nes" "$e2e_files/game.nes" | awk '{print $1, $2, $3}')" \
    "$(printf '%d %o %o' $((0x23 + 1)) 1 $((0x30)))"
check "the saved file keeps its length" "$(stat -c %s "$e2e_files/game.nes")" "4096"

keys Next
check "Page Down shows the next page" "$(client_pixel $((2 + 1)) $((2 + 1)))" \
    "$(palette_colour "$(byte_at "$e2e_files/game.nes" 256)")"
check "and its last cell" "$(client_pixel $((2 + 15 * 16 + 1)) $((2 + 15 * 16 + 1)))" \
    "$(palette_colour "$(byte_at "$e2e_files/game.nes" 511)")"
stop_app

finish
