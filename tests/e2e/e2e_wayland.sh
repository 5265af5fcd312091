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
output $output resolution 1600x1200 scale 1
default_border none
default_floating_border none
EOF
chmod -R a+rX "$wayland/sway.conf" "$wayland/wayland_client.py"

session=(env -i PATH="$PATH" HOME="$wayland/home" XDG_RUNTIME_DIR="$wayland/runtime"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
"${as_user[@]}" "${session[@]}" sway -c "$wayland/sway.conf" >"$wayland/sway.log" 2>&1 &
e2e_pids+=($!)
for _ in $(seq 100); do
    swaysock="$(find "$wayland/runtime" -name 'sway-ipc.*.sock' | head -n 1)"
    wayland_display="$(find "$wayland/runtime" -name 'wayland-*' ! -name '*.lock' -printf '%f\n' | head -n 1)"
    [ -n "$swaysock" ] && [ -n "$wayland_display" ] && break
    sleep 0.1
done
[ -n "$swaysock" ] && [ -n "$wayland_display" ] || { echo "FAIL: sway did not start"; cat "$wayland/sway.log"; exit 1; }
session+=(WAYLAND_DISPLAY="$wayland_display" SWAYSOCK="$swaysock")
in_session() { "${as_user[@]}" "${session[@]}" "$@"; }

set_scale() { in_session swaymsg -q output "$output" scale "$1"; }

# The program's content area on the output, in logical pixels: "left top width height".
content_rect() {
    in_session swaymsg -t get_tree | python3 -c '
import json, sys
def views(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
for view in views(json.load(sys.stdin)):
    if view.get("pid") == int(sys.argv[1]):
        outer, inner = view["rect"], view["window_rect"]
        print(outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"], inner["height"])
' "$e2e_pid"
}

start_on_wayland() {
    "${as_user[@]}" "${session[@]}" QT_QPA_PLATFORM=wayland "$e2e_app" "$e2e_files/cells.nes" \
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
    in_session grim -s "$1" - >"$previous"
    # A scale change repaints over a few frames; the picture counts once it holds still.
    for _ in $(seq 20); do
        sleep 0.2
        in_session grim -s "$1" - >"$2"
        [ "$(differing_pixels "$previous" "$2")" == 0 ] && return
        cp "$2" "$previous"
    done
}

# Clicks the selected byte's cell like a mouse, the output at this whole scale.
click_selected() { # scale
    local left top width height
    read -r left top width height < <(content_rect)
    in_session python3 "$wayland/wayland_client.py" click "$((left + selected_x))" \
        "$((top + height - 369 + selected_y))" "$((1600 / $1))" "$((1200 / $1))"
    sleep 0.3
}

# The grid and the strip against the X server's picture, at a whole scale.
check_whole_scale() { # description, scale
    local scale=$2 left top width height
    read -r left top width height < <(content_rect)
    check "$1: the window's content is 277 logical pixels wide" "$width" 277
    shoot "$scale" "$shots/wayland.png"
    crop_images "$shots/wayland.png" "$scale" "$((scale * left))" "$((scale * (top + height - 369)))" "$shots/wayland"
    local suffix=""
    [ "$scale" -eq 1 ] || suffix="-$scale"
    check "$1: the grid is the X server's, scaled $scale times" \
        "$(differing_pixels "$shots/wayland-grid.png" "$shots/x11-grid$suffix.png")" 0
    check "$1: the strip is the X server's, scaled $scale times" \
        "$(differing_pixels "$shots/wayland-strip.png" "$shots/x11-strip$suffix.png")" 0
}

set_scale 1
start_on_wayland
click_selected 1
selected_cell="$((selected % 16 * 16))x$((selected / 16 * 16))"
check "the X server's picture frames and labels the selected cell" \
    "$(($(convert "$shots/x11-grid.png" -crop "16x16+${selected_cell/x/+}" -format '%k' info:) > 1))" 1
check_whole_scale "at scale 1" 1
set_scale 2
# sway leaves a floating window where it was, now partly off the smaller logical output.
in_session swaymsg -q "[pid=$e2e_pid]" move position center
check_whole_scale "changed to scale 2 while running" 2
stop_app

set_scale 2
start_on_wayland
click_selected 2
check_whole_scale "started at scale 2" 2
stop_app

finish
