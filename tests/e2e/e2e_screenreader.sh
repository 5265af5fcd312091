#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The real program on the accessibility bus, as a screen reader sees it (screenreader.py).
source "$(dirname "$0")/lib.sh"

# A user bus of our own for the program and the test: the accessibility bus and its registry start
# on it when first asked for, and end with it.
start_session_bus
# Qt offers its widgets on the bus only while a screen reader is running, unless told always to.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

# Palette bytes that differ from their neighbours, so a wrong address shows in a name.
awk 'BEGIN { for (a = 0; a < 4096; a++) printf "%c", (a * 7 + int(a / 64)) % 64 }' >"$e2e_files/game.nes"

start_app "$e2e_files/game.nes"
if timeout 60 /usr/bin/python3 "$(dirname "$0")/screenreader.py" "$e2e_pid" "$e2e_window" "$e2e_files/game.nes"; then
    check "what a screen reader finds and hears" "passed" "passed"
else
    check "what a screen reader finds and hears" "failed" "passed"
fi
stop_app

finish
