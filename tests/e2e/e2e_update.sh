#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# Help › Update in the real program with stand-ins for the desktop's opener: the failure box shows
# when the opener fails or is missing, and only then; an opener that keeps running (a browser) holds
# nothing up and outlives the program.
source "$(dirname "$0")/lib.sh"

url="$2"
standin="$e2e_root/standin"
mkdir -p "$standin" "$e2e_root/empty"

# The program starts with PATH holding only the given folder, so no real browser ever starts; with
# IGNORE_SIGCHLD set, it starts with SIGCHLD ignored, as a parent can leave it. LAUNCH_TARGET runs
# something else in its place, to see what it is given.
e2e_real_app="$e2e_app"
e2e_app="$e2e_root/launch"
cat >"$e2e_app" <<LAUNCH
#!/bin/bash
[ -z "\${IGNORE_SIGCHLD:-}" ] || trap '' CHLD
PATH="\$OPENER_PATH" exec "\${LAUNCH_TARGET:-$e2e_real_app}" "\$@"
LAUNCH
chmod +x "$e2e_app"

stand_in() { # what the opener does after noting its process and arguments
    cat >"$standin/xdg-open" <<STANDIN
#!/bin/sh
echo \$\$ >"$standin/pid"
printf '%s\n' "\$#" "\$@" >"$standin/arguments"
$1
STANDIN
    chmod +x "$standin/xdg-open"
    rm -f "$standin/pid" "$standin/arguments"
}

boxes() { xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright$' 2>/dev/null | wc -l; }

# Waits up to the given seconds for the failure box; prints how many windows carry the title then.
boxes_after() { # seconds
    for _ in $(seq $(($1 * 10))); do
        [ "$(boxes)" -ge 2 ] && break
        sleep 0.1
    done
    boxes
}

update() { keys alt+h; keys u; }

stand_in "exit 1"
OPENER_PATH="$standin" start_app
update
check "a failing opener: the failure box beside the main window" "$(boxes_after 3)" "2"
check "the opener was given the update page as its one argument" "$(cat "$standin/arguments")" "$(printf '1\n%s' "$url")"
keys Return
check "Enter closes the failure box" "$(boxes)" "1"
refocus_main
update
check "the next Update tries again" "$(boxes_after 3)" "2"
keys Return
stop_app

stand_in "exit 0"
OPENER_PATH="$standin" start_app
update
check "a working opener: no box" "$(boxes_after 3)" "1"
check "the opener ran" "$([ -s "$standin/pid" ] && echo yes)" "yes"
stop_app

OPENER_PATH="$e2e_root/empty" start_app
update
check "no opener at all: the failure box" "$(boxes_after 3)" "2"
keys Return
stop_app

ignored_mask="$(IGNORE_SIGCHLD=1 LAUNCH_TARGET=/bin/sed "$e2e_app" -n 's/^SigIgn:[[:space:]]*//p' /proc/self/status)"
check "the launcher can start a program with SIGCHLD ignored" "$(((0x$ignored_mask >> 16) & 1))" "1"
stand_in "exit 0"
IGNORE_SIGCHLD=1 OPENER_PATH="$standin" start_app
update
check "started with SIGCHLD ignored, a working opener: no box" "$(boxes_after 3)" "1"
check "started with SIGCHLD ignored, the opener ran" "$([ -s "$standin/pid" ] && echo yes)" "yes"
stop_app
stand_in "exit 1"
IGNORE_SIGCHLD=1 OPENER_PATH="$standin" start_app
update
check "started with SIGCHLD ignored, a failing opener: the failure box" "$(boxes_after 3)" "2"
keys Return
stop_app

stand_in "exec /bin/sleep 60"
OPENER_PATH="$standin" start_app
update
keys alt+h
keys a
check "the window answers while the opener runs: the About box opens" "$(wait_window 情報 | grep -c .)" "1"
keys Return
refocus_main
check "an opener that keeps running: no box" "$(boxes_after 3)" "1"
opener_pid="$(cat "$standin/pid")"
e2e_pids+=("$opener_pid")
keys alt+F4
check "the program ends" "$(app_ended)" "yes"
check "the opener outlives the program" "$(kill -0 "$opener_pid" 2>/dev/null && echo running)" "running"

finish
