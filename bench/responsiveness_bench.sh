#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The window's liveness while a slow camera is set up, and while a search fills the camera list
# with many cameras: the wizard signs in to a simulated camera that answers every request late
# and asks for a wait after the apply; then, on a network of its own, it searches CAMERAS
# simulated cameras over two adapters. The longest gap between ticks of a 10 ms timer on the
# interface thread is printed beside the same gap in the idle window (the floor), with how long
# each search took and how many cameras it listed. Runs on the offscreen platform inside
# scripts/in-test-netns.sh and namespaces of its own, so nothing reaches this machine's network.
#   bench/responsiveness_bench.sh [BUILD_DIR] [REPLY_DELAY_MS] [WRITE_WAIT_MS] [CAMERAS]
#   (default: build/release, 1500 ms late, a 2000 ms wait, 2000 cameras (0: no search); needs root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${QUILLANE_ISOLATED_NETNS:-}" != 1 ]; then
    exec "$root/scripts/in-test-netns.sh" "$0" "$@"
fi
build=${1:-build/release}
delay=${2:-1500}
wait_ms=${3:-2000}
cameras=${4:-2000}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bench="$build/bench/quillane_responsiveness_bench"
camsim="$build/tools/camsim/quillane-camsim"

# shellcheck source=../tests/net/netlab.sh
source "$root/tests/net/netlab.sh"
work=$(mktemp -d)
netlab_init
netlab_link lan
netlab_pc_adapter lan eth0 198.18.0.1/24
netlab_camera_host cam lan 198.18.0.100/24
netlab_simulator cam "$work/cam.json" "$camsim" --camera "mac=02:00:00:00:91:01,ip=198.18.0.100" \
    --reply-delay "$delay" --write-action 2 --write-wait "$wait_ms" >/dev/null

echo "camera answers ${delay} ms late and asks for ${wait_ms} ms after a write; timer every 10 ms"
mkdir -m 700 "$work/runtime"
ip netns exec "$(netlab_ns pc)" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" QUILLANE_BENCH_DELAY_MS="$delay" "$bench"
netlab_cleanup

if [ "$cameras" -gt 0 ]; then
    # Half the cameras on each adapter, each half split over four simulator hosts so that their
    # answers arrive in concurrent bursts as from many real cameras; link B's cameras sit in
    # another subnet than the pc's adapter there.
    netlab_init
    netlab_link lanA
    netlab_link lanB
    netlab_pc_adapter lanA eth0 198.18.0.1/16
    netlab_pc_adapter lanB eth1 198.19.0.1/16
    for i in 1 2 3 4 5 6 7 8; do
        if [ "$i" -le 4 ]; then link=lanA; subnet=198.18; ip="198.18.$i.1"; else link=lanB; subnet=198.19; ip="10.77.$i.1"; fi
        n=$(((cameras * i) / 8 - (cameras * (i - 1)) / 8))
        netlab_camera_host "many$i" "$link" "$subnet.200.$i/16"
        netlab_simulator "many$i" "$work/many$i.json" "$camsim" \
            --camera "mac=$(printf '02:%02x:00:00:00:01' "$i"),ip=$ip,name=C$i" --count "$n"
    done
    # The simulators stand in for cameras that have processors of their own: on this machine's
    # cores they must not take the interface thread's turn, or their answering is what is timed.
    renice -n 19 -p "${NETLAB_PIDS[@]}" >/dev/null
    echo
    echo "$cameras cameras over two adapters, the camera list shown; the product's search timeouts"
    ip netns exec "$(netlab_ns pc)" env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime" QUILLANE_BENCH_SEARCH=1 "$bench"
    netlab_cleanup # simulators write into $work until they are stopped
fi
rm -rf "$work"
