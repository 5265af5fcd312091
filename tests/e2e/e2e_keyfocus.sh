#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The keyboard keeps the screen's rules, seen in the real window: the focus never repaints the
# strip's marking, a byte chosen by key is chosen as by the mouse, a waiting
# digit goes with the next key, and the focus shows where the selection cannot, for those who used
# the grid's own keys only.
source "$(dirname "$0")/lib.sh"
start_window_manager

# Byte i is colour i mod 64, so every cell of the first page names its own colour.
for i in $(seq 0 511); do printf "\\x$(printf %02x $((i % 64)))"; done >"$e2e_files/game.nes"
white="255,255,255"
# The top-left pixel of a swatch's frame, and of a cell's on the page shown.
swatch_corner() { client_pixel "$((10 + ($1 % 16) * 16))" "$((274 + ($1 / 16) * 16))"; }
cell_corner() { client_pixel "$((2 + ($1 % 16) * 16))" "$((2 + ($1 / 16) * 16))"; }

start_app "$e2e_files/game.nes"
click_cell $((0x12))
keys ctrl+j
[ -n "$(wait_window 'Jump to...')" ] || echo "FAIL: no jump dialog"
keys ctrl+a 4 0 Return
refocus_main
keys Tab
check "after a jump and Tab the strip still frames the colour chosen by the mouse" "$(swatch_corner $((0x12)))" "$white"
check "and does not frame the jumped-to byte's colour" "$(swatch_corner 0)" "$(palette_colour 0)"

click_cell $((0x21))
keys Right
click_cell $((0x21))
check "a press on the byte left by Right frames it again" "$(cell_corner $((0x21)))" "$white"
check "and unframes the byte Right chose" "$(cell_corner $((0x22)))" "$(palette_colour $((0x22)))"

keys 1 Next 5 ctrl+s
check "a digit then Page Down then a digit stores nothing" "$(byte_at "$e2e_files/game.nes" $((0x21)))" "$((0x21))"
check "with the selection scrolled away the grid's edge shows the focus" \
    "$(client_pixel 2 2) $(client_pixel 3 2)" "0,0,0 $white"
keys Prior
check "with the selection back the edge is the cell's colour again" "$(client_pixel 3 2)" "$(palette_colour 0)"

keys ctrl+f
dialog="$(wait_window 'Palette search')"
button_shot() { import -window "$dialog" -crop 57x20+208+8 +repage "$e2e_root/$1.png"; }
button_shot plain
keys Tab
button_shot focused
check "the Search button looks different with the keyboard focus" \
    "$([ "$(compare -metric AE "$e2e_root/plain.png" "$e2e_root/focused.png" null: 2>&1 || true)" != 0 ] && echo yes)" yes
stop_app

# A mouse user who scrolls the selection away sees no ring.
start_app "$e2e_files/game.nes"
click_cell $((0x21))
client_origin
xdotool mousemove "$((e2e_client_x + 277 - 2 - 8))" "$((e2e_client_y + 2 + 256 - 24))" click 1
sleep 0.3
check "a mouse user's grid shows no ring" "$(client_pixel 3 2)" "$(palette_colour 0)"
stop_app

# The window's own keys never show the ring either. Before a file the grid stays black: every
# pixel of it.
convert -size 256x256 xc:black "$e2e_root/black.png"
grid_differs_from_black() {
    client_origin
    import -window root -crop "256x256+$((e2e_client_x + 2))+$((e2e_client_y + 2))" +repage "$e2e_root/grid.png"
    compare -metric AE "$e2e_root/grid.png" "$e2e_root/black.png" null: 2>&1 || true
}
start_app
for key in Up Down Prior Next F3 shift+F3 F1 ctrl+j ctrl+f Escape; do
    keys "$key"
    check "before a file $key leaves the grid black" "$(grid_differs_from_black)" 0
done
keys Right
check "before a file Right shows the ring" "$([ "$(grid_differs_from_black)" != 0 ] && echo shown)" shown
stop_app

# With the byte chosen by the mouse on the first page, the view keys repaint the cells only: the
# pixels where the ring's white dots would be keep their cells' colours (byte i is colour i mod 64,
# and every page starts at a multiple of 64).
edge_pixels() {
    echo "$(client_pixel 3 2) $(client_pixel 257 2) $(client_pixel 2 257) $(client_pixel 257 256)"
}
plain_edge="$(palette_colour 0) $(palette_colour 15) $(palette_colour 48) $(palette_colour 63)"
start_app "$e2e_files/game.nes"
click_cell $((0x21))
for key in Next Prior Next Down Prior Up F3 shift+F3; do
    keys "$key"
    check "after $key the grid's edge shows no ring" "$(edge_pixels)" "$plain_edge"
done
keys Right Next
check "after Right, Page Down shows the ring" "$(client_pixel 3 2)" "$white"
stop_app

finish
