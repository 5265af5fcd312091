#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# A save whose sync the system holds (strace delays the first sync of every save by thirty
# seconds, longer than a busy machine takes to show the progress window), cancelled from the
# progress window in the real program: in place, every byte written is put back once the sync
# returns; replacing, the file is never touched. The window is the user's again at once.
source "$(dirname "$0")/lib.sh"

if ! strace -f -o /dev/null true 2>/dev/null; then
    echo "skip: strace cannot trace here (scripts/setup installs it; a container may forbid ptrace)"
    exit 0
fi

start_window_manager
# Follows the program's threads from now on, each save's worker among them.
hold_syncs() {
    strace -f -qq -o /dev/null -p "$e2e_pid" -e trace=fsync -e inject=fsync:delay_enter=30000000:when=1 &
    e2e_pids+=("$!")
    for _ in $(seq 50); do [ "$(awk '/^TracerPid:/ {print $2}' "/proc/$e2e_pid/status")" != 0 ] && break; sleep 0.1; done
}

windows_named() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" 2>/dev/null | wc -l; }
# Strace stops every thread at every call it makes, so on a busy machine the window's thread takes
# long to show anything: the waits are for as long as the sync is held, by the clock.
wait_windows() { # name, count
    local deadline=$((SECONDS + 28))
    while ((SECONDS < deadline)); do [ "$(windows_named "$1")" -eq "$2" ] && break; sleep 0.1; done
    windows_named "$1"
}
wait_same() { # file, original
    local deadline=$((SECONDS + 45))
    while ((SECONDS < deadline)); do cmp -s "$1" "$2" && break; sleep 0.1; done
    cmp -s "$1" "$2" && echo same
}

for way in "in place" "replacing"; do
    rm -f "$e2e_files"/*
    head -c 65536 /dev/urandom >"$e2e_files/game.nes"
    cp "$e2e_files/game.nes" "$e2e_root/original.nes"
    [ "$way" == "in place" ] && ln "$e2e_files/game.nes" "$e2e_files/kept.nes"
    inode="$(stat -c %i "$e2e_files/game.nes")"
    start_app "$e2e_files/game.nes"
    hold_syncs
    click_cell 5
    click_swatch $((0x30))
    keys ctrl+s
    check "$way: the held save shows the progress window" "$(wait_windows 'Tintwright game.nes' 2)" "2"
    if [ "$way" == "in place" ]; then
        check "$way: while the sync is held, the file holds the edit" "$(byte_at "$e2e_files/game.nes" 5)" "$((0x30))"
    fi
    progress="$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright game.nes$' | grep -vx "$e2e_window" | head -n 1 || true)"
    [ -n "$progress" ] && xdotool windowfocus --sync "$progress"
    keys Escape
    check "$way: Cancel gives the window back at once" "$(windows_named 'Tintwright game.nes')" "1"
    check "$way: the file is as it was once the sync returns" "$(wait_same "$e2e_files/game.nes" "$e2e_root/original.nes")" "same"
    check "$way: it is the same file" "$(stat -c %i "$e2e_files/game.nes")" "$inode"
    expected="game.nes "
    [ "$way" == "in place" ] && expected="game.nes kept.nes "
    check "$way: no temporary file is left" "$(ls -A "$e2e_files" | tr '\n' ' ')" "$expected"
    check "$way: the document keeps the edit" "$(client_pixel $((2 + 5 * 16 + 1)) $((2 + 1)))" "$(palette_colour 48)"
    stop_app
done

finish
