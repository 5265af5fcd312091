#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Holds the tests to removing what they make. Every test gets a temporary folder of the test run's
# own as TMPDIR; "prepare" makes it afresh and notes what the source tree holds beside its tracked
# files, and "check", after the last test, fails with the names of whatever the tests left in
# either place, or else removes the folder. Its runtime folder stands in for the login's own
# (XDG_RUNTIME_DIR), which Qt would otherwise make in the temporary folder and leave there.
# Arguments: prepare or check, the tests' temporary folder, the source folder, the build folder.
set -euo pipefail
step="$1"
scratch="$2"
source_dir="$3"
build_dir="$4"
tree_before="$build_dir/source-tree-before-tests"

# What the source tree holds beside its tracked files, leaving out the build folder the tests run
# in: from git, changed, untracked and ignored entries; in a copy without git, every entry.
tree_extras() {
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" status --porcelain=v1 --ignored --untracked-files=normal -z | tr '\0' '\n' |
            grep -vxF -e "!! $(realpath --relative-to="$source_dir" "$build_dir")/" | sort || true
    else
        find "$source_dir" -path "$build_dir" -prune -o -printf '%P\n' | sort
    fi
}

case "$step" in
prepare)
    # Left over by a test run that was stopped halfway; the check reports only this run's.
    if [ -d "$scratch" ] && [ ! -L "$scratch" ]; then chmod -R u+rwx "$scratch"; fi
    rm -rf "$scratch"
    # Others may pass through, as the tests that run the program as another user need, but not
    # list or add; mkdir fails should anyone have made the name in the meantime.
    mkdir -m 711 "$scratch"
    mkdir -m 700 "$scratch/runtime"
    tree_extras >"$tree_before"
    ;;
check)
    [ -d "$scratch" ] && [ -f "$tree_before" ] || { echo "FAIL: scratch_prepare did not run first"; exit 1; }
    failures=0
    left="$(cd "$scratch" && find . -mindepth 1 -maxdepth 2 ! -path ./runtime -printf '%P\n' 2>&1 | sort)" || true
    if [ -n "$left" ]; then
        echo "FAIL: the tests left these in their temporary folder $scratch:"
        sed 's/^/    /' <<<"$left"
        failures=1
    fi
    added="$(tree_extras | comm -13 "$tree_before" -)"
    if [ -n "$added" ]; then
        echo "FAIL: the tests left these in the source tree $source_dir:"
        sed 's/^/    /' <<<"$added"
        failures=1
    fi
    if [ "$failures" -eq 0 ]; then
        rmdir "$scratch/runtime" "$scratch"
        rm "$tree_before"
        echo "ok: the tests left nothing behind"
    fi
    exit "$failures"
    ;;
*)
    echo "usage: $0 prepare|check TMPDIR SOURCE BUILD" >&2
    exit 2
    ;;
esac
