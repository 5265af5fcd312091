#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# What the palette strip frames and what it tells a screen reader agree after an open, which
# leaves the strip as it was (strip_frame.py on the accessibility bus).
source "$(dirname "$0")/lib.sh"
start_window_manager

start_session_bus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Byte 5 is 01 in the first file and 00 in the second; nothing else in them differs.
printf '\x00\x00\x00\x00\x00\x01' >"$e2e_files/game.nes"
head -c 506 /dev/zero >>"$e2e_files/game.nes"
head -c 512 /dev/zero >"$e2e_files/other.nes"

start_app "$e2e_files/game.nes"
if timeout 60 /usr/bin/python3 "$(dirname "$0")/strip_frame.py" "$e2e_pid" "$e2e_files/other.nes"; then
    check "the strip tells a screen reader what it frames" "passed" "passed"
else
    check "the strip tells a screen reader what it frames" "failed" "passed"
fi
check "and frames byte 5's colour on screen" "$(client_pixel 26 274)" "255,255,255"
check "not the second file's" "$(client_pixel 10 274)" "$(palette_colour 0)"
stop_app

finish
