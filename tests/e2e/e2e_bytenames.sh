#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Names that are not UTF-8, as old collections carry them: the real program, copied into a folder
# whose name has such a byte, finds its palette there and opens a file so named from the command
# line, showing the name as Qt decodes it.
source "$(dirname "$0")/lib.sh"

app_folder="$e2e_root/app"$'\xff'
mkdir "$app_folder"
cp "$e2e_app" "$e2e_root/app/tintwright.pal" "$app_folder/"
e2e_app="$app_folder/tintwright"
game="$e2e_files/bad"$'\xff\xfe'.nes
head -c 256 /dev/zero | tr '\0' '\060' >"$game"

start_app "$game"
check "the caption shows the name as Qt decodes it" "$(window_name)" "Tintwright bad"$'\xef\xbf\xbd\xef\xbf\xbd'".nes"
check "the palette beside the program paints the cells" "$(client_pixel 26 10)" "$(palette_colour $((0x30)))"
click_cell 3
click_swatch $((0x16))
keys ctrl+s
check "Ctrl+S writes the file under its own bytes" "$(byte_at "$game" 3)" "$((0x16))"
check "and makes no file under another name" "$(ls "$e2e_files" | wc -l)" "1"
stop_app

finish
