# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 the Tintwright authors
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

# -displayfd picks a free display, so parallel runs never clash. A test may set e2e_screen first
# for a larger screen.
exec {e2e_fd}<> <(:)
Xvfb -displayfd "$e2e_fd" -screen 0 "${e2e_screen:-1024x768x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
e2e_xvfb=$!
read -r -t 20 -u "$e2e_fd" display_number
export DISPLAY=":$display_number"
export XDG_RUNTIME_DIR="$e2e_root/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
# On X whatever desktop the tests are run from: Qt picks Wayland in a Wayland session.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY XDG_SESSION_TYPE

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
        e2e_window="$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name '^Tintwright' 2>/dev/null | head -n 1 || true)"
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

# A window's own top-left corner on the screen and its height, inside whatever frame a window
# manager put around it; sets e2e_window_x, e2e_window_y and e2e_window_height.
window_origin() { # window
    local info
    info="$(xwininfo -id "$1")"
    e2e_window_x="$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")"
    e2e_window_y="$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")"
    e2e_window_height="$(awk '/^ *Height:/ {print $2}' <<<"$info")"
}

# Screen position of a pixel of the main window's client area, below the menu bar.
client_origin() {
    window_origin "$e2e_window"
    e2e_client_x=$e2e_window_x
    e2e_client_y=$((e2e_window_y + e2e_window_height - 369))
}

click_client() { # x, y
    client_origin
    xdotool mousemove "$((e2e_client_x + $1))" "$((e2e_client_y + $2))" click 1
    sleep 0.3
}

click_cell() { # address on the page shown
    click_client "$((2 + ($1 % 16) * 16 + 8))" "$((2 + ($1 / 16) * 16 + 8))"
}

click_swatch() { # colour index 0..63
    click_client "$((10 + ($1 % 16) * 16 + 8))" "$((274 + ($1 / 16) * 16 + 8))"
}

# The colour on screen at a client pixel, as "r,g,b".
client_pixel() { # x, y
    client_origin
    import -window root -crop "1x1+$((e2e_client_x + $1))+$((e2e_client_y + $2))" -depth 8 txt:- |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The palette colour of a byte value as "r,g,b", entry 0x0F for values the NES cannot show.
palette_colour() { # value
    local entry=$1
    [ "$entry" -lt 64 ] || entry=15
    od -An -tu1 -j $((3 * entry)) -N3 "$e2e_root/app/tintwright.pal" | awk '{print $1 "," $2 "," $3}'
}

byte_at() { # file, address
    od -An -tu1 -j "$2" -N1 "$1" | tr -d ' '
}

# Waits for a window of the program with exactly this name and prints its id.
wait_window() { # name
    local id=""
    for _ in $(seq 50); do
        id="$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" 2>/dev/null | head -n 1 || true)"
        [ -n "$id" ] && break
        sleep 0.1
    done
    echo "$id"
}

# Waits up to two seconds for the named window to close; prints "closed" when it did.
window_closed() { # name
    for _ in $(seq 20); do
        [ -z "$(xdotool search --all --onlyvisible --pid "$e2e_pid" --name "^$1\$" 2>/dev/null)" ] && { echo closed; return; }
        sleep 0.1
    done
}

click_in_window() { # window, x, y
    window_origin "$1"
    xdotool mousemove "$((e2e_window_x + $2))" "$((e2e_window_y + $3))" click 1
    sleep 0.2
}

# Without a window manager nobody hands the focus back when a dialog closes; a person's desktop does.
refocus_main() {
    sleep 0.3
    xdotool windowfocus --sync "$e2e_window"
    sleep 0.2
}

# A window manager that frames, places and focuses windows as a person's desktop does.
jump_to() { # hexadecimal address, through Find › Jump to
    keys ctrl+j
    local jump
    jump="$(wait_window "Jump to...")"
    xdotool windowfocus --sync "$jump"
    keys ctrl+a
    xdotool type --delay 50 "$1"
    keys Return
    refocus_main
}

start_window_manager() {
    openbox --sm-disable >/dev/null 2>&1 &
    e2e_pids+=("$!")
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.1
    done
    echo "FAIL: openbox did not start"
    exit 1
}

# A session bus of the test's own, as a desktop session has one, that starts only the services
# found in the folder given (by default the system's, less the desktop portals). Where the portals
# are installed, Qt and GTK ask them for the desktop's settings, and the document portal would
# then mount a FUSE file system in the runtime folder that outlives the test.
start_session_bus() { # [service folder]
    local services="${1:-$e2e_root/bus-services}" service
    if [ -z "${1:-}" ]; then
        mkdir -p "$services"
        for service in /usr/share/dbus-1/services/*.service; do
            case "$(basename "$service")" in
            *portal*) ;;
            *) ln -s "$service" "$services/" ;;
            esac
        done
    fi
    cat >"$e2e_root/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$XDG_RUNTIME_DIR</listen>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
    # The services the bus starts inherit its environment, the display included.
    local bus
    bus="$(dbus-daemon --config-file="$e2e_root/bus.conf" --fork --nopidfile --print-address=1 --print-pid=1)"
    export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")"
    e2e_pids+=("$(sed -n 2p <<<"$bus")")
}
