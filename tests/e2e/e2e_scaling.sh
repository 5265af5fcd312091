#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# At twice the scale every cell is a 32 x 32 block of one colour: the edge between two cells is a
# hard step, with no blended pixels that smoothing would leave.
source "$(dirname "$0")/lib.sh"
export QT_SCALE_FACTOR=2
scale=2

# Byte i is colour i mod 64, so neighbouring cells differ.
for i in $(seq 0 511); do printf "\\x$(printf %02x $((i % 64)))"; done >"$e2e_files/cells.nes"

start_app "$e2e_files/cells.nes"
eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
client_left=$X
client_top=$((Y + HEIGHT - scale * 369))
import -window root "$e2e_root/screen.png"

# Colours of a run of screen pixels of the client area, as "r,g,b r,g,b ...".
pixels() { # x, y, dx, dy, count (in screen pixels)
    local x=$1 y=$2 k run=""
    for k in $(seq "$5"); do
        run+="$(convert "$e2e_root/screen.png" -crop "1x1+$((client_left + x))+$((client_top + y))" -depth 8 txt:- |
            sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p') "
        x=$((x + $3))
        y=$((y + $4))
    done
    echo "${run% }"
}

# Cell n of the first page starts at client pixel 2 + 16 * column, 2 + 16 * row, before scaling.
cell_left() { echo $((scale * (2 + 16 * ($1 % 16)))); }
cell_top() { echo $((scale * (2 + 16 * ($1 / 16)))); }

c1="$(palette_colour 1)"
c17="$(palette_colour 17)"
c18="$(palette_colour 18)"
check "cells 17 and 18 meet in a hard vertical edge" \
    "$(pixels $(($(cell_left 18) - 2)) $(($(cell_top 17) + 16)) 1 0 4)" "$c17 $c17 $c18 $c18"
check "cells 1 and 17 meet in a hard horizontal edge" \
    "$(pixels $(($(cell_left 17) + 16)) $(($(cell_top 17) - 2)) 0 1 4)" "$c1 $c1 $c17 $c17"
check "a cell spans 32 screen pixels" \
    "$(pixels $(($(cell_left 17) - 1)) $(($(cell_top 17) + 16)) 32 0 3)" "$(palette_colour 16) $c17 $c18"
stop_app

finish
