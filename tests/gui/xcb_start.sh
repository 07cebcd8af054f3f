#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The wizard on a real display, as a person starts it: Xvfb and the xcb platform, a session bus of
# its own, two simulated cameras. Its first page is painted, its search ends, and a close request
# from the window system ends it with status 0. Built with ThreadSanitizer, any report fails the
# test, apart from those that xcb_start.tsan.supp lists (races wholly inside the display and
# desktop libraries). Exit 77 (skipped) outside an isolated namespace.
#   xcb_start.sh WIZARD CAMSIM CLOSE_WINDOW
set -eu
here=$(cd "$(dirname "$0")" && pwd)
wizard=$1
camsim=$2
close_window=$3
quiet_ms=500
# shellcheck source=../net/netlab.sh
source "$here/../net/netlab.sh"
netlab_check_isolated || exit 77
work=$(mktemp -d)

fail() {
    echo "FAIL: $1"
    [ ! -s "$work/wizard.log" ] || { echo "--- the wizard's output:"; cat "$work/wizard.log"; }
    exit 1
}

# Waits up to $1 tenths of a second for the command that follows to succeed.
wait_for() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

netlab_init
trap 'netlab_cleanup; rm -rf "$work"' EXIT
pc=$(netlab_ns pc)
netlab_link lan
netlab_pc_adapter lan eth0 198.18.0.1/24
netlab_camera_host cams lan 198.18.0.250/24
netlab_simulator cams "$work/cameras.json" "$camsim" --camera "mac=02:00:5e:30:00:01,ip=198.18.0.21" --count 2

# Xvfb picks a display number that no other X server uses and writes it once it is ready.
ip netns exec "$pc" Xvfb -displayfd 3 -screen 0 1024x640x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
NETLAB_PIDS+=($!)
wait_for 100 test -s "$work/display" || fail "Xvfb did not start"
display=:$(head -1 "$work/display")

# A desktop session has a session bus, which Qt's accessibility bridge connects to on the first
# page; this one is the test's own.
mkdir -m 700 "$work/runtime"
ip netns exec "$pc" dbus-daemon --session --nofork --address="unix:path=$work/runtime/bus" \
    --print-address=4 4>"$work/bus" >/dev/null 2>&1 &
NETLAB_PIDS+=($!)
wait_for 100 test -s "$work/bus" || fail "the session bus did not start"

# The suite's suppressions (Qt's own threads) and this test's; every report is printed, so that
# the log shows them all, and each fails the test.
cat "$here/../tsan.supp" "$here/xcb_start.tsan.supp" >"$work/tsan.supp"
start_wizard() {
    ip netns exec "$pc" env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$display" XDG_RUNTIME_DIR="$work/runtime" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/runtime/bus" QUILLANE_STARTUP_STAMP=1 \
        QUILLANE_SEARCH_QUIET_MS=$quiet_ms TSAN_OPTIONS="halt_on_error=0:second_deadlock_stack=1:suppressions=$work/tsan.supp" \
        "$wizard" >"$work/wizard.log" 2>&1 &
    wizard_pid=$!
    NETLAB_PIDS+=("$wizard_pid")
}
start_wizard

# Without a window manager, Xvfb now and then maps a window and never exposes it (about one start
# in forty, a bare Qt window too): the program waits for an expose that never comes. Such a start
# tells nothing about our threads; it is ended and the wizard started once more.
painted() { grep -q "first page painted" "$work/wizard.log"; }
if ! wait_for 200 painted; then
    echo "no first page within 20 s (the display never exposed the window): starting again"
    kill "$wizard_pid" 2>/dev/null || true
    wait "$wizard_pid" 2>/dev/null || true
    grep -q "ThreadSanitizer\|AddressSanitizer\|runtime error" "$work/wizard.log" && fail "a sanitizer reported"
    start_wizard
    wait_for 600 painted || fail "no first page within 60 s"
fi
# The search has begun once the cameras have been asked; it ends a quiet period after the last
# answer. Nothing outside the page shows that end, so the test waits well beyond it.
searched() { grep -q '"requests": {"' "$work/cameras.json"; }
wait_for 300 searched || fail "the cameras were not searched within 30 s of the first page"
sleep $((4 * quiet_ms / 1000 + 3))
kill -0 "$wizard_pid" 2>/dev/null || fail "the wizard ended before it was asked to"

ip netns exec "$pc" env DISPLAY="$display" "$close_window" Quillane || fail "no page to close"
ended() { ! kill -0 "$wizard_pid" 2>/dev/null; }
wait_for 300 ended || fail "the wizard did not end within 30 s of the close request"
status=0
wait "$wizard_pid" || status=$?
grep -q "ThreadSanitizer\|AddressSanitizer\|runtime error" "$work/wizard.log" && fail "a sanitizer reported"
[ "$status" -eq 0 ] || fail "the wizard ended with status $status"
echo "PASS: first page, search, close request, status 0, no sanitizer report"
