#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Builds the package twice from the same source with scripts/package: in two copies at different
# depths whose files carry different times, under different umasks, locales and time zones, at
# different times of day. The two packages must be the same byte for byte.
# Argument: the source folder.
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d)"
trap 'chmod -R u+rwx "$scratch"; rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP

# The time of the source both builds take: the commit's, or without git the changelog's newest.
if ! epoch="$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)" || [ -z "$epoch" ]; then
    grep -v '^#' "$source_dir/resources/debian/changelog" >"$scratch/changelog"
    epoch="$(dpkg-parsechangelog -l "$scratch/changelog" -S Timestamp)"
fi

copy_source() { # folder
    mkdir -p "$1"
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
            tar -C "$source_dir" --null --ignore-failed-read -T - -cf - | tar -C "$1" -xf -
    else
        tar -C "$source_dir" --exclude='./build*' -cf - . | tar -C "$1" -xf -
    fi
}
first="$scratch/a/tintwright"
second="$scratch/another/place/further/down/src"
copy_source "$first"
copy_source "$second"
find "$second" -exec touch -h -d '2001-02-03 04:05:06' {} +

# Each builds in build-package/ inside its copy. The compiler cache hands a build an object only
# where its compilation, with the folders' paths mapped, is the same as the one that made the
# object: its key holds the compiler, its arguments, the mapped working folder and everything the
# source includes. So whatever in the folder would make an object differ still shows, while a warm
# cache spares both builds their compiling. The cache passes the compiler paths relative to its
# base folder, which the maps cannot reach: with it, a build folder must lie at the same place
# within the source. It makes a folder for its temporary files in the runtime folder, whatever
# else it is told, so the builds get one in the scratch folder.
mkdir -m 700 "$scratch/runtime"
export CCACHE_BASEDIR="$scratch" XDG_RUNTIME_DIR="$scratch/runtime"
if [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ] && command -v ccache >/dev/null; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
started=$SECONDS
first_package="$(cd "$first" && umask 022 && SOURCE_DATE_EPOCH="$epoch" LC_ALL=C.UTF-8 TZ=UTC \
    scripts/package | tail -n 1)"
second_package="$(cd "$second" && umask 077 && SOURCE_DATE_EPOCH="$epoch" LC_ALL=C LANG= TZ=Pacific/Chatham \
    scripts/package | tail -n 1)"
echo "two builds in $((SECONDS - started)) s"

if cmp "$first_package" "$second_package"; then
    echo "ok: the two packages are the same: $(sha256sum <"$first_package" | cut -d' ' -f1)"
    exit 0
fi
echo "FAIL: the two packages differ"
for package in "$first_package" "$second_package"; do
    echo "--- $package"
    dpkg-deb -I "$package"
    dpkg-deb -c "$package"
    ar tv "$package"
    unpacked="$(mktemp -d -p "$scratch")"
    dpkg-deb -x "$package" "$unpacked"
    readelf -n "$unpacked/usr/lib/tintwright/tintwright" | grep -A1 'Build ID' || true
    (cd "$unpacked" && find . -type f -exec sha256sum {} + | sort -k2)
done
exit 1
