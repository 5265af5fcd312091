#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The build's check of includes across rooms (cmake/CheckRoomIncludes.cmake) on a small tree of
# its own: a room that includes a header of a room it may use passes, one that reaches into a
# room inside it or into a room it may not use fails and names the include, and the one file
# allowed more passes. Arguments: cmake, the script.
set -euo pipefail
cmake="$1"
script="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0

mkdir -p "$root/core" "$root/ui/inner"
echo '#pragma once' >"$root/core/Rule.h"
echo '#pragma once' >"$root/ui/inner/Reader.h"
printf '#include "Rule.h"\n#include <QWidget>\n' >"$root/ui/Window.cpp"
printf '#include "inner/Reader.h"\n' >"$root/ui/Installer.cpp"

check() { # description, expected outcome, extra arguments...
    local description=$1 expected=$2
    shift 2
    local output outcome=passes
    output="$("$cmake" -DROOM="$root/ui" -DOTHERS="$root/ui/inner" -DALLOWED="$root/ui|$root/core" \
        -DSTAMP="$root/stamp" "$@" -P "$script" 2>&1)" || outcome=fails
    if [ "$outcome" != "$expected" ]; then
        echo "FAIL: $description: it $outcome"
        echo "$output"
        failures=$((failures + 1))
    else
        echo "ok: $description"
    fi
    last_output="$output"
}

check "a room reaching into a room inside it" fails
grep -q 'Installer.cpp: #include "inner/Reader.h"' <<<"$last_output" || { echo "FAIL: the include is not named"; failures=$((failures + 1)); }
grep -q 'Window.cpp' <<<"$last_output" && { echo "FAIL: an allowed include is named"; failures=$((failures + 1)); }
check "the one file allowed more" passes -DEXCEPTIONS="$root/ui/Installer.cpp=$root/ui/inner"
printf '#include "Window.h"\n' >"$root/core/Bad.cpp"
echo '#pragma once' >"$root/ui/Window.h"
rm "$root/ui/Installer.cpp"
"$cmake" -DROOM="$root/core" -DALLOWED="$root/core" -DSTAMP="$root/stamp" -P "$script" >/dev/null 2>&1 &&
    { echo "FAIL: a rule reaching into the windows passes"; failures=$((failures + 1)); } || echo "ok: a rule reaching into the windows"
rm "$root/core/Bad.cpp"
check "includes of the rooms it may use" passes
[ "$failures" -eq 0 ]
