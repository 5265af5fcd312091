# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Installs the package on this machine the way a user would, starts the installed program on the
# installed demo image, and removes the package again. Sourced by package_deb.sh, whose check,
# root, package and failures it uses. The machine's packages end as the test found them, also when
# a check fails or the test is stopped midway: package_deb.sh calls remove_installed_package on
# exit. A package the machine had before is the user's, and is never touched.

installed_by_test=no
install_xvfb=""
install_app=""

package_state() {
    dpkg-query -W -f='${db:Status-Status}' tintwright 2>/dev/null || echo not-installed
}

remove_installed_package() {
    [ -z "$install_app" ] || kill "$install_app" 2>/dev/null || true
    [ -z "$install_xvfb" ] || kill "$install_xvfb" 2>/dev/null || true
    if [ "$installed_by_test" == yes ] && [ "$(package_state)" != not-installed ]; then
        apt-get -o DPkg::Lock::Timeout=120 remove --purge -y -qq tintwright >/dev/null 2>&1 ||
            dpkg --purge tintwright >/dev/null 2>&1 || true
    fi
    installed_by_test=no
}

# Paths of the package still on the machine: every file, and every folder that dpkg did not remove
# although no other package owns it and nothing else lives in it.
package_leftovers() { # list of the package's paths
    local path
    while IFS= read -r path; do
        if [ -L "$path" ] || { [ -e "$path" ] && [ ! -d "$path" ]; }; then
            echo "$path"
        elif [ -d "$path" ] && [ -z "$(ls -A "$path")" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
            echo "$path"
        fi
    done <"$1"
}

# Starts the installed program on its own X server and waits for its main window; sets
# install_window.
start_installed_program() {
    local display_fd display_number
    exec {display_fd}<> <(:)
    Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    install_xvfb=$!
    read -r -t 20 -u "$display_fd" display_number
    export DISPLAY=":$display_number"
    export XDG_RUNTIME_DIR="$root/runtime"
    mkdir -m 700 -p "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM

    /usr/bin/tintwright /usr/share/tintwright/demo.nes >"$root/program.log" 2>&1 &
    install_app=$!
    install_window=""
    for _ in $(seq 100); do
        install_window="$(xdotool search --all --onlyvisible --pid "$install_app" --name '^Tintwright' 2>/dev/null | head -n 1 || true)"
        [ -n "$install_window" ] && break
        sleep 0.1
    done
}

# Closes the program with File > Exit; sets install_ending to how it ended.
close_installed_program() {
    xdotool windowfocus --sync "$install_window"
    sleep 0.3
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 50); do
        kill -0 "$install_app" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$install_app" 2>/dev/null; then
        install_ending="still running"
        return
    fi
    local status=0
    wait "$install_app" || status=$?
    install_app=""
    install_ending="ended with $status"
}

try_installed_package() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "skip: installing the package: only root can install it"
        return
    fi
    # Test runs of several build folders on one machine take turns at the package. The lock lives
    # where the system keeps its locks, not in the temporary folder, which each test run has its own.
    local lock_fd
    mkdir -p /run/lock
    exec {lock_fd}>/run/lock/tintwright-package-test.lock
    if ! flock -w 300 "$lock_fd"; then
        check "another package test lets go of the package within five minutes" "no" "yes"
        return
    fi
    local state
    state="$(package_state)"
    if [ "$state" != not-installed ]; then
        echo "skip: installing the package: tintwright is already on this machine ($state), and this test would remove it"
        return
    fi

    local simulated
    simulated="$(apt-get install -s --no-install-recommends "$package" 2>/dev/null | sed -n 's/^Inst \([^ ]*\).*/\1/p' | tr '\n' ' ')"
    check "installing brings in nothing but the package" "$simulated" "tintwright "
    [ "$simulated" == "tintwright " ] || return 0
    dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' | sort >"$root/packages-before"

    installed_by_test=yes
    apt-get -o DPkg::Lock::Timeout=120 install -y -qq --no-install-recommends "$package" >"$root/apt.log" 2>&1 ||
        cat "$root/apt.log"
    check "apt installs the package" "$(package_state)" "installed"
    [ "$(package_state)" == installed ] || return 0
    check "/usr/bin/tintwright comes from the package" "$(dpkg -S /usr/bin/tintwright 2>&1)" "tintwright: /usr/bin/tintwright"

    start_installed_program
    check "the installed program shows the demo image" \
        "$( [ -n "$install_window" ] && xdotool getwindowname "$install_window")" "Tintwright demo.nes"
    if [ -n "$install_window" ]; then
        close_installed_program
        check "the installed program ends on Alt+F4" "$install_ending" "ended with 0"
    else
        cat "$root/program.log"
    fi

    dpkg -L tintwright >"$root/package-files"
    apt-get -o DPkg::Lock::Timeout=120 remove --purge -y -qq tintwright >"$root/apt.log" 2>&1 || cat "$root/apt.log"
    check "apt removes the package" "$(package_state)" "not-installed"
    installed_by_test=no
    check "no path of the package remains" "$(package_leftovers "$root/package-files")" ""
    check "the machine's packages are as before" \
        "$(dpkg-query -W -f='${Package}:${Architecture} ${db:Status-Status}\n' | sort | diff "$root/packages-before" - || true)" ""
}
