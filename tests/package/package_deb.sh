#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Builds the Debian package from the build folder, unpacks it into a scratch root and checks what
# a user would get: the file list, the dependencies, and files a desktop accepts.
# Arguments: cpack, the build folder.
set -euo pipefail
cpack_command="$1"
build_dir="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
failures=0

check() { # description, actual, expected
    if [ "$2" == "$3" ]; then
        echo "ok: $1"
    else
        failures=$((failures + 1))
        echo "FAIL: $1: got '$2', expected '$3'"
    fi
}

(cd "$build_dir" && "$cpack_command" -G DEB -B "$root/out" >"$root/cpack.log" 2>&1) || { cat "$root/cpack.log"; exit 1; }
packages=("$root"/out/*.deb)
check "one package" "${#packages[@]} $(basename "${packages[0]}")" "1 tintwright_$(dpkg-deb -f "${packages[0]}" Version)_$(dpkg --print-architecture).deb"
package="${packages[0]}"
dpkg-deb -x "$package" "$root/tree"

check "file list" "$(cd "$root/tree" && find . -mindepth 1 ! -type d -printf '%m %P %l\n' | sort)" "$(sort <<'LIST'
777 usr/bin/tintwright ../lib/tintwright/tintwright
755 usr/lib/tintwright/tintwright 
644 usr/lib/tintwright/tintwright.pal 
644 usr/share/applications/tintwright.desktop 
644 usr/share/icons/hicolor/16x16/apps/tintwright.png 
644 usr/share/icons/hicolor/32x32/apps/tintwright.png 
644 usr/share/icons/hicolor/48x48/apps/tintwright.png 
644 usr/share/icons/hicolor/64x64/apps/tintwright.png 
644 usr/share/icons/hicolor/128x128/apps/tintwright.png 
644 usr/share/icons/hicolor/256x256/apps/tintwright.png 
644 usr/share/man/man1/tintwright.1.gz 
644 usr/share/tintwright/demo.nes 
LIST
)"
check "the files belong to root" "$(dpkg-deb -c "$package" | awk '{print $2}' | sort -u)" "root/root"

depends="$(dpkg-deb -f "$package" Depends)"
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    check "depends on $library" "$(tr ',' '\n' <<<"$depends" | sed -n "s/^ *\($library\) .*/\1/p")" "$library"
done

tree="$root/tree/usr"
check "the desktop entry validates" "$(desktop-file-validate "$tree/share/applications/tintwright.desktop" 2>&1 && echo valid)" "valid"
check "the desktop entry opens NES images" \
    "$(grep '^MimeType=' "$tree/share/applications/tintwright.desktop")" "MimeType=application/x-nes-rom;"
for size in 16 32 48 64 128 256; do
    check "icon ${size}x${size}" "$(file -b "$tree/share/icons/hicolor/${size}x${size}/apps/tintwright.png" | cut -d, -f1-2)" \
        "PNG image data, $size x $size"
done
check "the manual page" "$(zcat "$tree/share/man/man1/tintwright.1.gz" | head -n 1 | cut -d' ' -f1-3)" ".TH TINTWRIGHT 1"
check "the program is stripped" "$(file -b "$tree/lib/tintwright/tintwright" | grep -o 'not stripped' || echo stripped)" "stripped"
check "the palette is complete" "$(stat -c %s "$tree/lib/tintwright/tintwright.pal")" "192"

echo "$failures failed"
[ "$failures" -eq 0 ]
