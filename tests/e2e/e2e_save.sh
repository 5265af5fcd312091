#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Ctrl+S in the real program where a save must not go through: the folder of the open file
# swapped for a link to another folder, and, as an unprivileged user, a file of root's in a folder
# anyone may write. Each time an error box says so and no file changes. A file whose path is
# 4086 bytes long opens and saves.
source "$(dirname "$0")/lib.sh"

boxes() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright a.nes$' 2>/dev/null | wc -l; }
# The save runs beside the window, which shows the box once it has failed.
error_boxes() {
    for _ in $(seq 50); do [ "$(boxes)" -eq 2 ] && break; sleep 0.1; done
    boxes
}
change_and_save() {
    click_cell 5
    click_swatch $((0x30))
    keys ctrl+s
}

mkdir -p "$e2e_files/t3/d" "$e2e_files/vdir"
head -c 4096 /dev/urandom >"$e2e_files/t3/d/a.nes"
head -c 4096 /dev/urandom >"$e2e_files/vdir/a.nes"
cp "$e2e_files/t3/d/a.nes" "$e2e_files/opened.orig"
cp "$e2e_files/vdir/a.nes" "$e2e_files/other.orig"
start_app "$e2e_files/t3/d/a.nes"
mv "$e2e_files/t3/d" "$e2e_files/t3/d.real"
ln -s "$e2e_files/vdir" "$e2e_files/t3/d"
change_and_save
check "a swapped folder: an error box stands beside the main window" "$(error_boxes)" "2"
keys Return
check "a swapped folder: the file the link leads to is untouched" \
    "$(cmp -s "$e2e_files/vdir/a.nes" "$e2e_files/other.orig" && echo same)" "same"
check "a swapped folder: the opened file is untouched" \
    "$(cmp -s "$e2e_files/t3/d.real/a.nes" "$e2e_files/opened.orig" && echo same)" "same"
stop_app

# A path of 4086 bytes: folders of 200 bytes, then a file name that makes up the rest.
deep="$e2e_files"
while [ $((4086 - ${#deep})) -gt 256 ]; do deep="$deep/$(printf 'd%.0s' $(seq 200))"; done
mkdir -p "$deep"
name="$(printf 'a%.0s' $(seq $((4086 - ${#deep} - 5))))"
deep="$deep/$name.nes"
head -c 4096 /dev/zero >"$deep"
start_app "$deep"
change_and_save
check "a 4086-byte path: the save went through" "$(byte_at "$deep" 5)" "$((0x30))"
stop_app

if [ "$(id -u)" -ne 0 ]; then
    echo "skip: saving as another user needs root"
else
    mkdir -m 0777 "$e2e_files/shared"
    head -c 4096 /dev/urandom >"$e2e_files/shared/a.nes"
    chmod 0644 "$e2e_files/shared/a.nes"
    cp "$e2e_files/shared/a.nes" "$e2e_files/shared.orig"
    chmod 0755 "$e2e_root" "$e2e_root/app" "$e2e_files"
    # As nobody, with no groups; the X server takes any local client.
    e2e_app_plain="$e2e_app"
    e2e_app="$e2e_root/as-nobody"
    printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups env XDG_RUNTIME_DIR= %q "$@"\n' \
        "$e2e_app_plain" >"$e2e_app"
    chmod 0755 "$e2e_app"
    start_app "$e2e_files/shared/a.nes"
    change_and_save
    check "nobody saving root's file: an error box stands beside the main window" "$(error_boxes)" "2"
    keys Return
    check "nobody saving root's file: the file is untouched" \
        "$(cmp -s "$e2e_files/shared/a.nes" "$e2e_files/shared.orig" && echo same)" "same"
    check "nobody saving root's file: it still belongs to root" "$(stat -c %U "$e2e_files/shared/a.nes")" "root"
    check "nobody saving root's file: no temporary file is left" "$(ls -A "$e2e_files/shared")" "a.nes"
    stop_app
fi

finish
