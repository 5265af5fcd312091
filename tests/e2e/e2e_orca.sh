#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
# The real program with the real screen reader: Orca on the accessibility bus of a desktop of our
# own, speaking into speech-dispatcher's dummy output, heard back from Orca's log (orca_speech.py).
source "$(dirname "$0")/lib.sh"
e2e_dir="$(cd "$(dirname "$0")" && pwd)"

# Nothing of this machine's user may leak in: settings, caches and sockets are the test's own.
export HOME="$e2e_root/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export XDG_CONFIG_DIRS=/etc/xdg XDG_DATA_DIRS=/usr/local/share:/usr/share
export GSETTINGS_BACKEND=memory LANG=C.UTF-8 LANGUAGE=
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY NO_AT_BRIDGE
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"

start_session_bus

openbox --sm-disable >/dev/null 2>&1 &
e2e_pids+=("$!")

# The dummy module needs an audio device to start; ALSA's null device swallows the sound.
speechd="$e2e_root/speechd"
mkdir -p "$speechd"
cat >"$speechd/speechd.conf" <<CONF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
export SPEECHD_ADDRESS="unix_socket:$XDG_RUNTIME_DIR/speechd.sock"
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" --log-dir "$speechd" \
    --communication-method unix_socket --socket-path "$XDG_RUNTIME_DIR/speechd.sock" \
    --pid-file "$speechd/pid" >"$speechd/out" 2>&1 &
e2e_pids+=("$!")
for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/speechd.sock" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speechd.sock" ] || { echo "FAIL: speech-dispatcher did not start"; cat "$speechd/out"; exit 1; }

orca_log="$e2e_root/orca.log"
/usr/bin/python3 "$e2e_dir/orca_launch.py" "$orca_log" >"$e2e_root/orca.out" 2>&1 &
orca_pid=$!
e2e_pids+=("$orca_pid")
for _ in $(seq 300); do
    grep -q "SPEECH OUTPUT: 'Screen reader on" "$orca_log" 2>/dev/null && break
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
grep -q "SPEECH OUTPUT: 'Screen reader on" "$orca_log" 2>/dev/null ||
    { echo "FAIL: Orca did not start speaking"; tail -n 30 "$e2e_root/orca.out" "$orca_log"; exit 1; }

# Palette bytes that differ from their neighbours, so a wrong address shows in what is spoken;
# in a folder of its own that the test can take away to make a save fail.
mkdir -p "$e2e_files/work"
awk 'BEGIN { for (a = 0; a < 4096; a++) printf "%c", (a * 7 + int(a / 64)) % 64 }' >"$e2e_files/work/game.nes"

start_app "$e2e_files/work/game.nes"
if timeout 300 /usr/bin/python3 -u "$e2e_dir/orca_speech.py" "$e2e_pid" "$orca_log" "$e2e_files/work/game.nes"; then
    check "what Orca speaks and what the program answers it" "passed" "passed"
else
    check "what Orca speaks and what the program answers it" "failed" "passed"
    echo "--- Orca spoke:"
    grep -a "SPEECH OUTPUT" "$orca_log" | sed "s/.*SPEECH OUTPUT: //" | tail -n 60
fi
stop_app
# Orca takes its time to leave the buses; it is ended here rather than left to the harness.
kill "$orca_pid" 2>/dev/null || true
for _ in $(seq 50); do
    kill -0 "$orca_pid" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$orca_pid" 2>/dev/null || true

finish
