#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The installed tree, as a user starts it: the command in bin is a link, and the program behind it
# finds its palette beside its real executable, not beside the link.
# Arguments: the built program, cmake, the build folder.
source "$(dirname "$0")/lib.sh"
cmake_command="$2"
build_dir="$3"

stage="$e2e_root/stage"
DESTDIR="$stage" "$cmake_command" --install "$build_dir" --prefix /usr >"$e2e_root/install.log"
check "bin/tintwright is a relative link to the program" "$(readlink "$stage/usr/bin/tintwright")" \
    "../lib/tintwright/tintwright"
check "the installed palette is the built one" \
    "$(cmp -s "$stage/usr/lib/tintwright/tintwright.pal" "$e2e_root/app/tintwright.pal" && echo same)" "same"

check "the scalable icon is where icon themes look for it" \
    "$(head -c 300 "$stage/usr/share/icons/hicolor/scalable/apps/tintwright.svg" | grep -o '<svg xmlns="http://www.w3.org/2000/svg"')" \
    '<svg xmlns="http://www.w3.org/2000/svg"'
check "the desktop entry tells the launcher to wait for the window" \
    "$(grep -x 'StartupNotify=true' "$stage/usr/share/applications/org.example.tintwright.desktop")" "StartupNotify=true"

# A white palette beside the link: were the program to look there, every swatch would be white.
head -c 192 /dev/zero | tr '\0' '\377' >"$stage/usr/bin/tintwright.pal"

e2e_app="$stage/usr/bin/tintwright"
start_app "$stage/usr/share/tintwright/demo.nes"
check "the demo image opens" "$(window_name)" "Tintwright demo.nes"
for index in $((0x01)) $((0x16)) $((0x1A)) $((0x28)) $((0x0F)); do
    check "swatch $(printf %02X "$index") shows the installed palette's colour" \
        "$(client_pixel "$((10 + (index % 16) * 16 + 8))" "$((274 + (index / 16) * 16 + 8))")" \
        "$(palette_colour "$index")"
done
table=$((0x50))
check "the demo's first palette table shows in the grid" \
    "$(client_pixel "$((2 + (table % 16) * 16 + 8))" "$((2 + (table / 16) * 16 + 8))")" \
    "$(palette_colour "$(byte_at "$stage/usr/share/tintwright/demo.nes" "$table")")"
# _NET_WM_ICON holds each size as its width, its height and then its pixels.
check "the window carries the program's icon at every size of the icon theme" \
    "$(xprop -notype -id "$e2e_window" 32c _NET_WM_ICON | python3 -c '
import sys
values = [int(v) for v in sys.stdin.read().split("=", 1)[1].replace(",", " ").split()]
sizes = []
while values:
    width, height = values[0], values[1]
    sizes.append(f"{width}x{height}")
    values = values[2 + width * height:]
print(" ".join(sorted(sizes, key=lambda s: int(s.split("x")[0]))))')" "16x16 24x24 32x32 48x48 64x64 128x128 256x256"
stop_app

finish
