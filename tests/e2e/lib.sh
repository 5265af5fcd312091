# Shared harness for end-to-end tests: the built program in a scratch folder, on its own X server,
# driven by xdotool the way a person would use it.
set -euo pipefail

e2e_binary="$1"
e2e_root="$(mktemp -d)"
e2e_pids=()
e2e_failures=0
e2e_passes=0

e2e_cleanup() {
    for pid in "${e2e_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    [ -n "${e2e_xvfb:-}" ] && kill "$e2e_xvfb" 2>/dev/null || true
    rm -rf "$e2e_root"
}
trap e2e_cleanup EXIT

# The program and its palette side by side, as installed.
mkdir -p "$e2e_root/app" "$e2e_root/files"
cp "$e2e_binary" "$e2e_root/app/tintwright"
cp "$(dirname "$e2e_binary")/tintwright.pal" "$e2e_root/app/tintwright.pal"
e2e_app="$e2e_root/app/tintwright"
e2e_files="$e2e_root/files"

# -displayfd picks a free display, so parallel runs never clash.
exec {e2e_fd}<> <(:)
Xvfb -displayfd "$e2e_fd" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
e2e_xvfb=$!
read -r -t 20 -u "$e2e_fd" display_number
export DISPLAY=":$display_number"
export XDG_RUNTIME_DIR="$e2e_root/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

check() { # description, actual, expected
    if [ "$2" == "$3" ]; then
        e2e_passes=$((e2e_passes + 1))
        echo "ok: $1"
    else
        e2e_failures=$((e2e_failures + 1))
        echo "FAIL: $1: got '$2', expected '$3'"
    fi
}

# Starts the program with the given arguments and waits for its main window; sets e2e_window and
# e2e_pid.
start_app() {
    "$e2e_app" "$@" >"$e2e_root/app.log" 2>&1 &
    e2e_pid=$!
    e2e_pids+=("$e2e_pid")
    e2e_window=""
    for _ in $(seq 100); do
        e2e_window="$(xdotool search --onlyvisible --pid "$e2e_pid" --name '^Tintwright' 2>/dev/null | head -n 1 || true)"
        [ -n "$e2e_window" ] && break
        sleep 0.1
    done
    [ -n "$e2e_window" ] || { echo "FAIL: no main window for: $*"; cat "$e2e_root/app.log"; exit 1; }
    xdotool windowfocus --sync "$e2e_window"
    sleep 0.3
}

window_name() { xdotool getwindowname "$e2e_window"; }

keys() { xdotool key --clearmodifiers "$@"; sleep 0.3; }

stop_app() {
    kill "$e2e_pid" 2>/dev/null || true
    wait "$e2e_pid" 2>/dev/null || true
}

# Waits up to two seconds for the program to end by itself.
app_ended() {
    for _ in $(seq 20); do
        kill -0 "$e2e_pid" 2>/dev/null || { echo yes; return; }
        sleep 0.1
    done
    echo no
}

finish() {
    echo "$e2e_passes passed, $e2e_failures failed"
    [ "$e2e_failures" -eq 0 ]
}
