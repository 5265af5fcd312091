# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The picture the cell grid and the palette strip make of a fixture with one byte selected, as the
# program shows it on the X server of lib.sh, and the means to cut it out of any screenshot and
# compare it, so every way of showing the window is held to the same picture.

# Byte i is colour i mod 64: neighbouring cells differ, and the first page is the palette file's
# 64 colours four times over, in the file's order.
for i in $(seq 0 511); do printf "\\x$(printf %02x $((i % 64)))"; done >"$e2e_files/cells.nes"
# Row 5, column 10: colour 0x1A, whose label has two different digits.
selected=90
selected_colour=$((selected % 64))
shots="$e2e_root/shots"
mkdir -p "$shots"

# The selected cell's centre in client pixels at 100 %.
selected_x=$((2 + selected % 16 * 16 + 8))
selected_y=$((2 + selected / 16 * 16 + 8))

# Starts the program on the fixture, selects a byte with a click and takes a screenshot,
# $shots/screen.miff; sets window_width, and client_left and client_top, the client area's corner
# on screen.
start_and_shoot() { # whole scale factor
    local factor=$1
    start_app "$e2e_files/cells.nes"
    eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
    window_width=$WIDTH
    client_left=$X
    client_top=$((Y + HEIGHT - factor * 369))
    xdotool mousemove "$((client_left + factor * selected_x))" "$((client_top + factor * selected_y))" click 1
    sleep 0.3
    import -window root "$shots/screen.miff"
    stop_app
}

# The grid at client (2, 2) and the strip at (10, 274), both scaled, cut out of a screenshot.
crop_images() { # screenshot, factor, client left, client top, output prefix
    local f=$2 left=$3 top=$4
    convert "$1" \
        \( +clone -crop "$((256 * f))x$((256 * f))+$((left + 2 * f))+$((top + 2 * f))" \
        +repage -write "$5-grid.png" +delete \) \
        -crop "$((256 * f))x$((64 * f))+$((left + 10 * f))+$((top + 274 * f))" +repage "$5-strip.png"
}

differing_pixels() { # picture, picture
    compare -metric AE "$1" "$2" null: 2>&1 || true
}
