#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# At every desktop scale the cell grid and the palette strip show each of their pixels as the same
# whole number of screen pixels, so cells, frames and labels stay hard-edged: on screen they are the
# picture at 100 % scaled by a whole factor, pixel for pixel. A scale factor the user sets is
# applied as given.
e2e_screen=1600x1200x24 # at twice the scale the window is taller than 768 pixels
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pictures.sh"

# Qt reads the desktop's scale from this resource when the program starts.
set_desktop_dpi() { echo "Xft.dpi: $1" | xrdb -merge; }

# The program's width in screen pixels, for scales that are not whole.
started_width() {
    start_app "$e2e_files/cells.nes"
    eval "$(xdotool getwindowgeometry --shell "$e2e_window")"
    stop_app
    echo "$WIDTH"
}

# Paints a 16 x 16 square at (x, y) over, so a comparison leaves it out.
hide_square() { # picture, x, y, output
    convert "$1" +antialias -fill magenta -draw "rectangle $2,$3 $(($2 + 15)),$(($3 + 15))" "$4"
}

# The picture at 100 %, taken from the program and checked against one built here from the palette
# file alone, the selected byte's square left out.
set_desktop_dpi 96
start_and_shoot 1
check "at 100 % the window is 277 pixels wide" "$window_width" 277
crop_images "$shots/screen.miff" 1 "$client_left" "$client_top" "$shots/reference"
palette="$e2e_root/app/tintwright.pal"
{ printf 'P6\n16 16\n255\n'; for _ in 1 2 3 4; do head -c 192 "$palette"; done; } |
    convert ppm:- -scale 1600% "$shots/cells.png"
{ printf 'P6\n16 4\n255\n'; head -c 192 "$palette"; } | convert ppm:- -scale 1600% "$shots/swatches.png"
cell_x=$((selected % 16 * 16))
cell_y=$((selected / 16 * 16))
swatch_x=$((selected_colour % 16 * 16))
swatch_y=$((selected_colour / 16 * 16))
for picture in reference-grid cells; do hide_square "$shots/$picture.png" $cell_x $cell_y "$shots/$picture-hidden.png"; done
for picture in reference-strip swatches; do hide_square "$shots/$picture.png" $swatch_x $swatch_y "$shots/$picture-hidden.png"; done
check "at 100 % every cell is a 16 x 16 square of its byte's colour" \
    "$(differing_pixels "$shots/reference-grid-hidden.png" "$shots/cells-hidden.png")" 0
check "at 100 % every swatch is a 16 x 16 square of its colour" \
    "$(differing_pixels "$shots/reference-strip-hidden.png" "$shots/swatches-hidden.png")" 0
convert "$shots/reference-grid.png" -crop "16x16+$cell_x+$cell_y" +repage "$shots/selected-cell.png"
convert "$shots/reference-strip.png" -crop "16x16+$swatch_x+$swatch_y" +repage "$shots/selected-swatch.png"
convert "$shots/cells.png" -crop "16x16+$cell_x+$cell_y" +repage "$shots/plain-cell.png"
marked_pixels="$(differing_pixels "$shots/selected-cell.png" "$shots/plain-cell.png")"
check "the selected cell is framed and labelled" "$([[ $marked_pixels =~ ^[1-9][0-9]*$ ]] && echo yes)" yes
check "the selected cell and its colour's swatch carry the same frame and label" \
    "$(differing_pixels "$shots/selected-cell.png" "$shots/selected-swatch.png")" 0

# The expected pictures at each whole factor: the 100 % ones with every pixel made a square.
for factor in 1 2; do
    for image in grid strip; do
        convert "$shots/reference-$image.png" -scale "$((100 * factor))%" "$shots/expected-$image-$factor.png"
    done
done

# The grid and the strip on screen against the 100 % picture scaled by the whole factor.
check_scaled() { # description, factor
    crop_images "$shots/screen.miff" "$2" "$client_left" "$client_top" "$shots/scaled"
    check "$1: the window is $((277 * $2)) pixels wide" "$window_width" "$((277 * $2))"
    check "$1: the grid is the 100 % grid scaled $2 times" \
        "$(differing_pixels "$shots/scaled-grid.png" "$shots/expected-grid-$2.png")" 0
    check "$1: the strip is the 100 % strip scaled $2 times" \
        "$(differing_pixels "$shots/scaled-strip.png" "$shots/expected-strip-$2.png")" 0
}

# Desktop scales round to the nearest whole factor, halves up.
for dpi_and_factor in "120 1" "144 2" "168 2" "192 2"; do
    read -r dpi factor <<<"$dpi_and_factor"
    set_desktop_dpi "$dpi"
    start_and_shoot "$factor"
    check_scaled "at $((dpi * 100 / 96)) % (Xft.dpi $dpi)" "$factor"
done

# A factor the user sets multiplies the desktop's whole factor as given.
export QT_SCALE_FACTOR=2
set_desktop_dpi 96
start_and_shoot 2
check_scaled "QT_SCALE_FACTOR=2 at 100 %" 2
set_desktop_dpi 120
start_and_shoot 2
check_scaled "QT_SCALE_FACTOR=2 at 125 %" 2
# 277 pixels one and a half times, rounded.
width_at_one_and_a_half=$(((277 * 3 + 1) / 2))
export QT_SCALE_FACTOR=1.5
set_desktop_dpi 96
check "QT_SCALE_FACTOR=1.5 at 100 % makes the window one and a half times as wide" "$(started_width)" \
    "$width_at_one_and_a_half"
unset QT_SCALE_FACTOR

# So does a rounding policy of the user's own.
export QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough
set_desktop_dpi 144
check "QT_SCALE_FACTOR_ROUNDING_POLICY=PassThrough at 150 % keeps the factor 1.5" "$(started_width)" \
    "$width_at_one_and_a_half"
unset QT_SCALE_FACTOR_ROUNDING_POLICY

finish
