#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Builds the Debian package from the build folder, unpacks it into a scratch root and checks what
# a user would get: the file list, the dependencies, files that Debian, the desktop and software
# centres accept. Then, as root, installs the package, starts the installed program, and removes
# the package again, checking that it leaves nothing behind.
# Arguments: cpack, the build folder, and "shipped" for the build we ship or "instrumented" for a
# sanitizer build, whose package needs the sanitizers' runtime and is never installed.
set -euo pipefail
cpack_command="$1"
build_dir="$2"
build_kind="$3"
root="$(mktemp -d)"
# Readable to apt's unprivileged download user, which would otherwise complain about the package.
chmod 755 "$root"
failures=0

source "$(dirname "$0")/installed_package.sh"
trap 'remove_installed_package; rm -rf "$root"' EXIT
trap 'exit 1' INT TERM HUP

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
version="$(dpkg-deb -f "${packages[0]}" Version)"
check "one package" "${#packages[@]} $(basename "${packages[0]}")" "1 tintwright_${version}_$(dpkg --print-architecture).deb"
package="${packages[0]}"
dpkg-deb -x "$package" "$root/tree"

check "file list" "$(cd "$root/tree" && find . -mindepth 1 ! -type d -printf '%m %P %l\n' | sort)" "$(sort <<'LIST'
777 usr/bin/tintwright ../lib/tintwright/tintwright
755 usr/lib/tintwright/tintwright 
644 usr/lib/tintwright/tintwright.pal 
644 usr/share/applications/org.example.tintwright.desktop 
644 usr/share/doc/tintwright/changelog.gz 
644 usr/share/doc/tintwright/copyright 
644 usr/share/icons/hicolor/16x16/apps/tintwright.png 
644 usr/share/icons/hicolor/24x24/apps/tintwright.png 
644 usr/share/icons/hicolor/32x32/apps/tintwright.png 
644 usr/share/icons/hicolor/48x48/apps/tintwright.png 
644 usr/share/icons/hicolor/64x64/apps/tintwright.png 
644 usr/share/icons/hicolor/128x128/apps/tintwright.png 
644 usr/share/icons/hicolor/256x256/apps/tintwright.png 
644 usr/share/icons/hicolor/scalable/apps/tintwright.svg 
644 usr/share/man/man1/tintwright.1.gz 
644 usr/share/metainfo/org.example.tintwright.metainfo.xml 
644 usr/share/tintwright/demo.nes 
LIST
)"
check "the files belong to root" "$(dpkg-deb -c "$package" | awk '{print $2}' | sort -u)" "root/root"

# The names of the packages that hold the libraries differ between releases (Debian 13 has
# libqt6core6t64), so they are asked of this system: dpkg-shlibdeps for what the program needs,
# dpkg for who holds the libraries it links.
package_names() { tr ',|' '\n\n' | sed -n 's/^ *\([^ (]*\).*/\1/p' | sort -u; }
owner_of() { # library file name, as the program names it
    local path owner
    path="$(ldd "$tree_program" | sed -n "s|^\t$1 => \(/[^ ]*\) .*|\1|p")"
    # Merged /usr: the loader may find a library under a name other than the one dpkg knows.
    for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr${path}"; do
        owner="$(dpkg -S "$candidate" 2>/dev/null | sed -n '1s/^\([^:,]*\)[:,].*/\1/p')" || true
        [ -z "$owner" ] || { echo "$owner"; return; }
    done
}
tree_program="$root/tree/usr/lib/tintwright/tintwright"
mkdir -p "$root/shlibdeps/debian"
printf 'Source: tintwright\n\nPackage: tintwright\nArchitecture: any\n' >"$root/shlibdeps/debian/control"
ln -s "$root/tree" "$root/shlibdeps/debian/tintwright"
needed="$(cd "$root/shlibdeps" && dpkg-shlibdeps -O debian/tintwright/usr/lib/tintwright/tintwright 2>"$root/shlibdeps.log")" ||
    { cat "$root/shlibdeps.log"; exit 1; }
depends="$(dpkg-deb -f "$package" Depends)"
check "the dependencies are the libraries' packages" "$(package_names <<<"$depends")" \
    "$(package_names <<<"${needed#shlibs:Depends=}")"
for library in libQt6Core.so.6 libQt6Gui.so.6 libQt6Widgets.so.6 libc.so.6 libstdc++.so.6; do
    owner="$(owner_of "$library")"
    check "depends on the package with $library" "$(package_names <<<"$depends" | grep -Fx -- "${owner:-none}")" \
        "${owner:-the package that holds it}"
done
check "section and priority" "$(dpkg-deb -f "$package" Section Priority | tr '\n' ' ')" "Section: editors Priority: optional "
check "recommends the window font and the Wayland plugin" "$(dpkg-deb -f "$package" Recommends)" \
    "fonts-ipafont-gothic, qt6-wayland"

tree="$root/tree/usr"
desktop_entry="$tree/share/applications/org.example.tintwright.desktop"
metainfo="$tree/share/metainfo/org.example.tintwright.metainfo.xml"
check "the desktop entry validates" "$(desktop-file-validate "$desktop_entry" 2>&1 && echo valid)" "valid"
check "the desktop entry opens NES images" "$(grep '^MimeType=' "$desktop_entry")" "MimeType=application/x-nes-rom;"
for size in 16 24 32 48 64 128 256; do
    check "icon ${size}x${size}" "$(file -b "$tree/share/icons/hicolor/${size}x${size}/apps/tintwright.png" | cut -d, -f1-2)" \
        "PNG image data, $size x $size"
done
check "the manual page" "$(zcat "$tree/share/man/man1/tintwright.1.gz" | grep -m 1 '^\.TH' | cut -d' ' -f1-3)" ".TH TINTWRIGHT 1"
check "the program is stripped" "$(file -b "$tree/lib/tintwright/tintwright" | grep -o 'not stripped' || echo stripped)" "stripped"
check "the palette is complete" "$(stat -c %s "$tree/lib/tintwright/tintwright.pal")" "192"

# Software centres read the metadata together with the desktop entry it launches; validating the
# tree checks both and that they name each other. Checked as on a machine without a network, where
# the web addresses cannot be fetched: AppStream counts an address it cannot reach as a warning, and
# from 1.0 on a missing homepage too, so offline the metadata validates only with --no-net.
offline=()
if unshare --net true 2>/dev/null; then
    offline=(unshare --net)
elif unshare --user --map-root-user --net true 2>/dev/null; then
    offline=(unshare --user --map-root-user --net)
else
    echo "note: AppStream validates with this machine's network: no network namespace can be made here"
fi
echo "appstreamcli validate --no-net, offline:"
"${offline[@]}" appstreamcli validate --no-net "$metainfo" | tee "$root/appstream.log" || true
check "the AppStream metadata validates" "$(tail -n 1 "$root/appstream.log")" "✔ Validation was successful."
"${offline[@]}" appstreamcli validate-tree --no-net "$root/tree" >"$root/appstream-tree.log" 2>&1 ||
    cat "$root/appstream-tree.log"
check "the AppStream metadata finds its desktop entry" "$(tail -n 1 "$root/appstream-tree.log")" "✔ Validation was successful."
check "the AppStream release is the package's version" \
    "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)" "$version"

check "the copyright file is machine-readable" "$(/usr/bin/python3 - "$tree/share/doc/tintwright/copyright" <<'PYTHON' 2>&1
import sys
from debian.copyright import Copyright
with open(sys.argv[1], encoding="utf-8") as file:
    copyright = Copyright(file, strict=True)
print(copyright.header.format)
for paragraph in copyright.all_files_paragraphs():
    print(" ".join(paragraph.files), "|", paragraph.copyright, "|", paragraph.license.synopsis)
for paragraph in copyright.all_license_paragraphs():
    print(paragraph.license.synopsis, "|", paragraph.license.text.splitlines()[-1])
PYTHON
)" "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
* | 2026 the Tintwright authors | GPL-3+
GPL-3+ | License version 3 can be found in \"/usr/share/common-licenses/GPL-3\"."

zcat "$tree/share/doc/tintwright/changelog.gz" >"$root/changelog"
check "the changelog's newest entry is this version" \
    "$(dpkg-parsechangelog -l "$root/changelog" -S Version 2>&1)" "$version"
check "the changelog's newest entry is signed by the maintainer" \
    "$(dpkg-parsechangelog -l "$root/changelog" -S Maintainer 2>&1)" "$(dpkg-deb -f "$package" Maintainer)"

if [ "$build_kind" != shipped ]; then
    echo "skip: lintian and installing: a sanitizer build's package is not the one we ship"
else
    echo "lintian:"
    lintian_status=0
    # In the scratch folder, which goes at the end: lintian leaves a cache folder in its TMPDIR.
    TMPDIR="$root" lintian -I --pedantic --fail-on error,warning "$package" >"$root/lintian.log" 2>&1 ||
        lintian_status=$?
    grep -v 'running with root privileges' "$root/lintian.log" || true
    check "lintian finds no error and no warning" "$lintian_status" "0"
    # Built as Debian builds its packages: fortified, stack protector, full RELRO, bound at
    # start-up, and stripped of the compiler's notes.
    check "lintian finds the program hardened and stripped like Debian's" \
        "$(grep -oE '(hardening-[a-z-]+|binary-has-unneeded-section|unused-override)( .*)?$' "$root/lintian.log" || true)" ""
    try_installed_package
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
