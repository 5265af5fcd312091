#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""The palette strip on the accessibility bus tells what it frames, not what the file holds now.
Arguments: the program's process id and the second file's path. The program shows a file whose
byte 5 is 01; the second file's byte 5 is 00. Prints one line per check and exits non-zero when
any failed."""

import subprocess
import sys
import time

import pyatspi

from spoken import Checks, application, find, swatch_name

program_pid = int(sys.argv[1])
other_file = sys.argv[2]
check = Checks()


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def selected_colours(palette):
    return [palette[i].name for i in range(palette.childCount)
            if palette[i].getState().contains(pyatspi.STATE_SELECTED)]


def open_dialog():
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(program_pid), "--name", "^Open$"],
                           capture_output=True, text=True).stdout.split()
    return found[0] if found else None


def settle(condition, seconds=5):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and not condition():
        time.sleep(0.1)
    return condition()


app = application(program_pid)
if app is None:
    print("FAIL: the program never appeared on the accessibility bus")
    sys.exit(1)

frame = app[0]
palette = find(frame, lambda node: node.name == "Palette")
check("before any selection the strip marks no colour", selected_colours(palette), [])

for _ in range(5):
    xdotool("key", "--clearmodifiers", "Right")
check("Right five times marks byte 5's colour", settle(lambda: selected_colours(palette) == [swatch_name(0x01)]), True)

xdotool("key", "--clearmodifiers", "ctrl+o")
check("the open dialog shows", settle(lambda: open_dialog() is not None), True)
if open_dialog():
    xdotool("windowfocus", "--sync", open_dialog())
time.sleep(0.3)
xdotool("key", "--clearmodifiers", "ctrl+a")
xdotool("type", "--delay", "20", other_file)
xdotool("key", "--clearmodifiers", "Return")
opened = settle(lambda: frame.name.endswith("other.nes"))
check("the other file is open", opened, True)
time.sleep(0.5)
check("the strip still marks the colour it frames", selected_colours(palette), [swatch_name(0x01)])

sys.exit(1 if check.failures else 0)
