#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Something other than a file under the palette's name, beside the real program: it starts, shows
# its window and paints every colour black, as without a palette.
source "$(dirname "$0")/lib.sh"

# Colour 0x30 is white in every common palette.
head -c 256 /dev/zero | tr '\0' '\060' >"$e2e_files/game.nes"
for kind in fifo folder; do
    rm -rf "$e2e_root/app/tintwright.pal"
    case $kind in
        fifo) mkfifo "$e2e_root/app/tintwright.pal" ;;
        folder) mkdir "$e2e_root/app/tintwright.pal" ;;
    esac
    start_app "$e2e_files/game.nes"
    check "with a $kind as its palette the window shows the file" "$(window_name)" "Tintwright game.nes"
    check "with a $kind as its palette the swatch of colour 0x30 is black" "$(client_pixel 18 330)" "0,0,0"
    check "with a $kind as its palette a cell of 0x30 is black" "$(client_pixel 26 10)" "0,0,0"
    stop_app
done

# The control: the real palette paints the same cell white.
rm -rf "$e2e_root/app/tintwright.pal"
cp "$(dirname "$e2e_binary")/tintwright.pal" "$e2e_root/app/tintwright.pal"
start_app "$e2e_files/game.nes"
check "with its palette a cell of 0x30 shows colour 0x30" "$(client_pixel 26 10)" "$(palette_colour $((0x30)))"
stop_app

finish
