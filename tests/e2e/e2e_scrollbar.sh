#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The scroll bar's thumb as a person sees it in the real window: a page of 17 rows out of M + 1
# long, and at the bottom of the trough whenever the grid shows the last full page, however the
# view got there.
source "$(dirname "$0")/lib.sh"

# Every row of 16 bytes holds its row number modulo 64, so the top-left cell tells the view.
rows_file() { # path, rows
    for ((row = 0; row < $2; row++)); do
        printf "$(printf '\\%03o' $((row % 64)))%.0s" {1..16}
    done >"$1"
}
rows_file "$e2e_files/small.nes" 32
rows_file "$e2e_files/large.nes" 1536

bar_x=267
# The colours down the middle of the scroll bar, from its top pixel to its bottom one.
bar_column() {
    client_origin
    import -window root -crop "1x256+$((e2e_client_x + bar_x))+$((e2e_client_y + 2))" -depth 8 txt:- |
        awk 'NR > 1 {print $3}'
}

# The run of rows of colour $2 in column file $1 that contains row $3, as "first end".
run_around() {
    awk -v colour="$2" -v row="$3" '{c[NR - 1] = $1} END {
        if (c[row] != colour) { print "none"; exit }
        first = row; while (first > 0 && c[first - 1] == colour) first--
        end = row + 1; while (end in c && c[end] == colour) end++
        print first, end }' "$1"
}

# The thumb in column file $1: the trough's rows that are not groove, as "first end", provided
# they are one unbroken run.
thumb_in() {
    awk -v groove="$groove" -v top="$trough_top" -v bottom="$trough_bottom" '{c[NR - 1] = $1} END {
        first = -1; end = -1; broken = 0
        for (r = top; r < bottom; r++) {
            if (c[r] == groove) { if (first >= 0 && end < 0) end = r; continue }
            if (end >= 0) broken = 1
            if (first < 0) first = r
        }
        if (first >= 0 && end < 0) end = bottom
        print (broken ? "broken" : first " " end) }' "$1"
}

# The trough's top and bottom edges are drawn a little differently, so a thumb may measure one pixel
# more at one end than at the other.
thumb_at() { # column file, "top" or "bottom", the thumb's length
    local first end
    read -r first end <<<"$(thumb_in "$1")"
    if [ "$first" == broken ] || [ $((end - first - $3)) -lt -1 ] || [ $((end - first - $3)) -gt 1 ]; then
        echo "thumb from $first to $end"
    elif [ "$2" == top ] && [ "$first" -eq "$trough_top" ]; then
        echo top
    elif [ "$2" == bottom ] && [ "$end" -eq "$trough_bottom" ]; then
        echo bottom
    else
        echo "thumb from $first to $end"
    fi
}

# The second cell of the grid's top row, clear of the cursor's frame.
view_row_colour() { client_pixel 26 10; }
row_colour() { palette_colour $(($1 % 64)); }

# The trough's ends and the groove's colour, from where a small thumb leaves them bare: above it
# at the end of the large file, below it at its start.
start_app "$e2e_files/large.nes"
bar_column >"$e2e_root/large-first"
check "the large file's first page shows row 0" "$(view_row_colour)" "$(row_colour 0)"
xdotool key --clearmodifiers --repeat 100 --delay 15 Next
sleep 0.5
bar_column >"$e2e_root/large-paged"
check "Page Down past the end shows the last full page" "$(view_row_colour)" "$(row_colour 1520)"
groove="$(sed -n 201p "$e2e_root/large-first")"
read -r _ trough_bottom <<<"$(run_around "$e2e_root/large-first" "$groove" 200)"
read -r trough_top _ <<<"$(run_around "$e2e_root/large-paged" "$groove" 40)"
trough=$((trough_bottom - trough_top))
echo "trough from $trough_top to $trough_bottom, groove $groove"
check "the trough is most of the bar" "$([ "$trough" -gt 180 ] && [ "$trough" -le 256 ] && echo yes)" "yes"

read -r first end <<<"$(thumb_in "$e2e_root/large-first")"
large_thumb=$((end - first))
check "large file, first page: the thumb is at the top" "$first" "$trough_top"
check "large file, first page: the thumb is short ($large_thumb px)" \
    "$([ "$large_thumb" -ge 4 ] && [ "$large_thumb" -le 40 ] && echo yes)" "yes"
check "large file, Page Down past the limit: the thumb is at the bottom" \
    "$(thumb_at "$e2e_root/large-paged" bottom "$large_thumb")" bottom
stop_app

# Dragging the thumb far below the bar leaves it at the bottom, with the last full page shown.
drag_thumb_down() { # column file of the current state
    local first end
    read -r first end <<<"$(thumb_in "$1")"
    client_origin
    xdotool mousemove "$((e2e_client_x + bar_x))" "$((e2e_client_y + 2 + (first + end) / 2))" mousedown 1
    sleep 0.2
    xdotool mousemove "$((e2e_client_x + bar_x))" "$((e2e_client_y + 200))"
    sleep 0.2
    xdotool mousemove "$((e2e_client_x + bar_x))" "$((e2e_client_y + 600))"
    sleep 0.2
    xdotool mouseup 1
    sleep 0.4
}

start_app "$e2e_files/large.nes"
drag_thumb_down "$e2e_root/large-first"
bar_column >"$e2e_root/large-dragged"
check "large file, dragged to the bottom: the thumb is at the bottom" \
    "$(thumb_at "$e2e_root/large-dragged" bottom "$large_thumb")" bottom
check "large file, dragged to the bottom: the last full page" "$(view_row_colour)" "$(row_colour 1520)"
stop_app

# 512 bytes: M = 32, so the thumb is 17/33 of the trough and its limit is row 16.
start_app "$e2e_files/small.nes"
bar_column >"$e2e_root/small-first"
read -r first end <<<"$(thumb_in "$e2e_root/small-first")"
small_thumb=$((end - first))
expected=$(((17 * trough + 16) / 33))
check "512 bytes, first page: the thumb is at the top" "$first" "$trough_top"
check "512 bytes: the thumb is 17/33 of the trough ($small_thumb px, about $expected)" \
    "$([ $((small_thumb - expected)) -ge -2 ] && [ $((small_thumb - expected)) -le 2 ] && echo yes)" "yes"

drag_thumb_down "$e2e_root/small-first"
bar_column >"$e2e_root/small-dragged"
check "512 bytes, dragged to the bottom: the thumb is at the bottom" \
    "$(thumb_at "$e2e_root/small-dragged" bottom "$small_thumb")" bottom
check "512 bytes, dragged to the bottom: the view is 0x100" "$(view_row_colour)" "$(row_colour 16)"

# Back to the top by the trough: one click above the thumb steps 16 rows.
client_origin
xdotool mousemove "$((e2e_client_x + bar_x))" "$((e2e_client_y + 2 + trough_top + 4))" click 1
sleep 0.4
check "512 bytes, a click in the trough: 16 rows up, to the top" "$(view_row_colour)" "$(row_colour 0)"
bar_column >"$e2e_root/small-top"
check "512 bytes, a click in the trough: the thumb is back at the top" \
    "$(thumb_at "$e2e_root/small-top" top "$small_thumb")" top

# The arrow below the trough: one row.
xdotool mousemove "$((e2e_client_x + bar_x))" "$((e2e_client_y + 2 + (trough_bottom + 256) / 2))" click 1
sleep 0.4
check "512 bytes, the down arrow: one row" "$(view_row_colour)" "$(row_colour 1)"

keys Next Next Next
bar_column >"$e2e_root/small-paged"
check "512 bytes, Page Down past the limit: the thumb is at the bottom" \
    "$(thumb_at "$e2e_root/small-paged" bottom "$small_thumb")" bottom
check "512 bytes, Page Down past the limit: the view is 0x100" "$(view_row_colour)" "$(row_colour 16)"
stop_app

finish
