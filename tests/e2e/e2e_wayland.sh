#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# On a Wayland desktop the program runs natively, and its cell grid, palette strip and the selected
# byte's frame and label are the picture it shows on X: pixel for pixel at output scale 1, every
# pixel a 2 x 2 block at scale 2, whether the program starts at that scale or the user changes it
# while it runs. At 1.5 every cell still shows its colour where it belongs, and where compositor
# and Qt can draw at fractional scales the picture stays hard-edged.
# The compositor is sway, headless, run as an unprivileged user because it refuses to run as root.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/pictures.sh"
qt_version="$2"

# What the X server shows at 100 %: the picture everything here is held to.
start_and_shoot 1
crop_images "$shots/screen.miff" 1 "$client_left" "$client_top" "$shots/x11"
convert "$shots/x11-grid.png" -scale 200% "$shots/x11-grid-2.png"
convert "$shots/x11-strip.png" -scale 200% "$shots/x11-strip-2.png"
check "the X server's picture frames and labels the selected cell" \
    "$(($(convert "$shots/x11-grid.png" -crop "16x16+$((selected % 16 * 16))+$((selected / 16 * 16))" \
        -format '%k' info:) > 1))" 1

# The compositor's user must reach the program, its palette and the fixture, and own its home and
# its runtime folder, private as a login's.
wayland="$e2e_root/wayland"
mkdir -p "$wayland/home" "$wayland/runtime"
chmod 700 "$wayland/runtime"
cp "$(dirname "$0")/wayland_client.py" "$wayland/"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chmod 711 "$e2e_root"
    chown nobody: "$wayland/home" "$wayland/runtime"
    as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
fi
output=HEADLESS-1
cat >"$wayland/sway.conf" <<EOF
xwayland disable
swaybg_command -
output $output resolution 1600x1200 scale 1
default_border none
default_floating_border none
EOF
chmod -R a+rX "$wayland/sway.conf" "$wayland/wayland_client.py"

desktop=(env -i PATH="$PATH" HOME="$wayland/home" XDG_RUNTIME_DIR="$wayland/runtime"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
"${as_user[@]}" "${desktop[@]}" sway -c "$wayland/sway.conf" >"$wayland/sway.log" 2>&1 &
e2e_pids+=($!)
for _ in $(seq 100); do
    swaysock="$(find "$wayland/runtime" -name 'sway-ipc.*.sock' | head -n 1)"
    wayland_display="$(find "$wayland/runtime" -name 'wayland-*' ! -name '*.lock' -printf '%f\n' | head -n 1)"
    [ -n "$swaysock" ] && [ -n "$wayland_display" ] && break
    sleep 0.1
done
[ -n "$swaysock" ] && [ -n "$wayland_display" ] || { echo "FAIL: sway did not start"; cat "$wayland/sway.log"; exit 1; }
desktop+=(WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock")
on_desktop() { "${as_user[@]}" "${desktop[@]}" "$@"; }

set_scale() { on_desktop swaymsg -q output "$output" scale "$1"; }

# What sway knows of the program's window: its content area on the output, in logical pixels
# ("left top width height"), or the app id by which a dock finds the desktop entry of that name.
sway_window() { # rect | app_id
    on_desktop swaymsg -t get_tree | python3 -c '
import json, sys
def views(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
for view in views(json.load(sys.stdin)):
    if view.get("pid") == int(sys.argv[1]):
        if sys.argv[2] == "rect":
            outer, inner = view["rect"], view["window_rect"]
            print(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"])
        else:
            print(view.get("app_id"))
' "$e2e_pid" "$1"
}
content_rect() { sway_window rect; }

start_on_wayland() {
    "${as_user[@]}" "${desktop[@]}" QT_QPA_PLATFORM=wayland "$e2e_app" "$e2e_files/cells.nes" \
        >"$wayland/app.log" 2>&1 &
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
    for _ in $(seq 100); do
        [ -n "$(content_rect)" ] && break
        sleep 0.1
    done
    [ -n "$(content_rect)" ] || { echo "FAIL: no window on Wayland"; cat "$wayland/app.log"; exit 1; }
    sleep 0.3
}

# Screen pixels per logical pixel is the output scale; grim is told it so that it copies the
# output as it is instead of resampling it.
shoot() { # scale, picture
    local previous="$shots/previous.png"
    on_desktop grim -s "$1" - >"$previous"
    # A scale change repaints over a few frames; the picture counts once it holds still.
    for _ in $(seq 20); do
        sleep 0.2
        on_desktop grim -s "$1" - >"$2"
        [ "$(differing_pixels "$previous" "$2")" == 0 ] && return
        cp "$2" "$previous"
    done
}

# The output's size in logical pixels: "width height".
layout_size() {
    on_desktop swaymsg -t get_outputs | python3 -c '
import json, sys
rect = json.load(sys.stdin)[0]["rect"]
print(rect["width"], rect["height"])'
}

# Clicks the selected byte's cell like a mouse.
click_selected() {
    local left top width height
    read -r left top width height < <(content_rect)
    on_desktop python3 "$wayland/wayland_client.py" click "$((left + selected_x))" \
        "$((top + height - 369 + selected_y))" $(layout_size)
    sleep 0.3
}

# The grid and the strip against the X server's picture, at a whole scale.
check_whole_scale() { # description, scale
    local scale=$2 left top width height expected="" how="pixel for pixel"
    if [ "$scale" -ne 1 ]; then
        expected="-$scale"
        how="every pixel a $scale x $scale block"
    fi
    read -r left top width height < <(content_rect)
    check "$1: the window's content is 277 logical pixels wide" "$width" 277
    shoot "$scale" "$shots/wayland.png"
    crop_images "$shots/wayland.png" "$scale" "$((scale * left))" "$((scale * (top + height - 369)))" "$shots/wayland"
    check "$1: the grid is the X server's, $how" \
        "$(differing_pixels "$shots/wayland-grid.png" "$shots/x11-grid$expected.png")" 0
    check "$1: the strip is the X server's, $how" \
        "$(differing_pixels "$shots/wayland-strip.png" "$shots/x11-strip$expected.png")" 0
}


set_scale 1
start_on_wayland
check "the window's app id names the desktop entry" "$(sway_window app_id)" org.example.tintwright
click_selected
check_whole_scale "at scale 1" 1
set_scale 2
# sway leaves a floating window where it was, now partly off the smaller logical output.
on_desktop swaymsg -q "[pid=$e2e_pid]" move position center
check_whole_scale "changed to scale 2 while running" 2
stop_app

set_scale 2
start_on_wayland
click_selected
check_whole_scale "started at scale 2" 2
stop_app

# The centre pixel of each block of a picture cut into columns x rows, the selected one painted
# over, since its label is drawn there.
block_centres() { # picture, columns, rows, selected column, selected row, output
    convert "$1" -sample "$2x$3" -fill magenta -draw "point $4,$5" "$6"
}

colours_of() { # picture
    convert "$1" -unique-colors -depth 8 txt:- | sed -n 's/.* \(#[0-9A-F]\{6\}\) .*/\1/p' | sort
}

# At 1.5 the window keeps its logical size and the compositor fits a drawing to 1.5 screen pixels
# per logical pixel: how sharply depends on who scales. Every cell and swatch still shows its
# colour where it belongs.
set_scale 1.5
start_on_wayland
click_selected
read -r left top width height < <(content_rect)
check "at scale 1.5: the window's content is 277 logical pixels wide" "$width" 277
shoot 1.5 "$shots/wayland.png"
# A logical pixel edge may fall on the middle of a screen pixel, which then belongs to what lies
# outside; the crops start at the first whole pixel.
at_one_and_a_half() { echo $((($1 * 3 + 1) / 2)); }
grid_left=$(at_one_and_a_half $((left + 2)))
grid_top=$(at_one_and_a_half $((top + height - 369 + 2)))
strip_left=$(at_one_and_a_half $((left + 10)))
strip_top=$(at_one_and_a_half $((top + height - 369 + 274)))
convert "$shots/wayland.png" -crop "384x384+$grid_left+$grid_top" +repage "$shots/wayland-grid-1.5.png"
convert "$shots/wayland.png" -crop "384x96+$strip_left+$strip_top" +repage "$shots/wayland-strip-1.5.png"
block_centres "$shots/wayland-grid-1.5.png" 16 16 $((selected % 16)) $((selected / 16)) "$shots/centres-grid-1.5.png"
block_centres "$shots/x11-grid.png" 16 16 $((selected % 16)) $((selected / 16)) "$shots/centres-grid.png"
block_centres "$shots/wayland-strip-1.5.png" 16 4 $((selected_colour % 16)) $((selected_colour / 16)) "$shots/centres-strip-1.5.png"
block_centres "$shots/x11-strip.png" 16 4 $((selected_colour % 16)) $((selected_colour / 16)) "$shots/centres-strip.png"
check "at scale 1.5: every cell shows its colour" \
    "$(differing_pixels "$shots/centres-grid-1.5.png" "$shots/centres-grid.png")" 0
check "at scale 1.5: every swatch shows its colour" \
    "$(differing_pixels "$shots/centres-strip-1.5.png" "$shots/centres-strip.png")" 0
convert "$shots/wayland-grid-1.5.png" -crop "20x20+$((selected % 16 * 24 + 2))+$((selected / 16 * 24 + 2))" \
    +repage "$shots/selected-1.5.png"
check "at scale 1.5: the selected cell is framed and labelled" \
    "$(($(convert "$shots/selected-1.5.png" -format '%k' info:) > 1))" 1
# Where the compositor asks for the fractional scale itself and Qt draws at it, nothing is shrunk:
# the rows meet with hard edges, and a pixel column through the middle of each column of cells
# holds only colours of the picture on X, no blend of two rows. (The window's odd width comes to
# a half screen pixel, which the compositor fits by resampling across, so columns are not held to
# that.) An integer-scaled client's drawing is shrunk both ways and comes out soft.
if on_desktop python3 "$wayland/wayland_client.py" globals | grep -qx wp_fractional_scale_manager_v1 &&
    [ "$(printf '%s\n' 6.5 "$qt_version" | sort -V | head -n 1)" == 6.5 ]; then
    # The selected cell is painted over: its label's strokes cross the middle column.
    convert "$shots/wayland-grid-1.5.png" -sample 16x384\! -fill magenta \
        -draw "rectangle $((selected % 16)),$((selected / 16 * 24)) $((selected % 16)),$((selected / 16 * 24 + 23))" \
        "$shots/middles-1.5.png"
    check "at scale 1.5: the grid is drawn at that scale, its rows meeting with hard edges" \
        "$(comm -23 <(colours_of "$shots/middles-1.5.png") <({ colours_of "$shots/x11-grid.png"; echo '#FF00FF'; } | sort) | wc -l)" 0
else
    echo "note: at scale 1.5 the compositor shrinks a drawing made at scale 2 (no fractional scaling with Qt $qt_version and this compositor)"
fi
stop_app

finish
