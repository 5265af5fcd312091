#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
"""Runs the installed Orca for one test, its debug log written line by line to the file given as
the only argument. Orca's own --debug-file is block-buffered, so what it speaks would reach the
file seconds late and in chunks, and the test would wait on a buffer. Orca's launcher also refuses
to start while any Orca of the same user runs anywhere on the machine, even on another desktop;
this one lives on the test's own buses, so that check is left out. Everything else is the
launcher's own code, loaded from /usr/bin/orca, which keeps this working as Orca's insides change."""

import runpy
import sys

import orca.debug

log = sys.argv[1]
sys.argv = ["orca"]
if hasattr(orca.debug, "debugFile") and hasattr(orca.debug, "LEVEL_INFO"):
    orca.debug.debugLevel = orca.debug.LEVEL_INFO
    orca.debug.debugFile = open(log, "w", buffering=1, encoding="utf-8")
else:
    # An Orca whose insides differ still writes its log, only later.
    sys.argv += ["--debug-file", log]

main = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")["main"]
main.__globals__["otherOrcas"] = lambda: []
# Nor does it take the name "orca", by which another user's launcher would count it, or end it.
main.__globals__["setProcessName"] = lambda name: None
sys.exit(main())
