#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs a GUI test as a Wayland client of its own weston (the headless back end, no screen).
# Exits 77 (skipped) when weston or Qt's Wayland plugin is not installed.
#   run_under_weston.sh TEST [ARGS...]
set -euo pipefail

if ! command -v weston >/dev/null; then
    echo "run_under_weston: skipped: weston is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "run_under_weston: skipped: Qt's Wayland plugin (qt6-wayland) is not installed"
    exit 77
fi

work=$(mktemp -d)
chmod 700 "$work"
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work"
# Under AddressSanitizer: Qt's Wayland plugin leaves libwayland-client's objects to the end of
# the process. The wizard's own code is checked for leaks by the offscreen runs.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
socket=quillane-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
    --log="$work/weston.log" &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$work/$socket" ] && break
    sleep 0.05
done
if [ ! -S "$work/$socket" ]; then
    echo "run_under_weston: weston did not start:" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@"
