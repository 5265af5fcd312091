#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""Runs the installed Orca for one test, its debug log written line by line to the file given as
the only argument. Orca's own --debug-file is block-buffered, so what it speaks would reach the
file seconds late and in chunks, and the test would wait on a buffer. Its launcher also refuses to
start while any Orca of the same user runs anywhere on the machine, even on another desktop; this
one lives on the test's own buses, so it starts Orca as that launcher does, without that check."""

import sys

import orca.debug

orca.debug.debugLevel = orca.debug.LEVEL_INFO
orca.debug.debugFile = open(sys.argv[1], "w", buffering=1, encoding="utf-8")

from orca import orca as screen_reader  # noqa: E402 (reads the debug settings when imported)

manager = screen_reader.getSettingsManager()
manager.activate(None, {})
sys.path.insert(0, manager.getPrefsDir())
sys.exit(screen_reader.main())
