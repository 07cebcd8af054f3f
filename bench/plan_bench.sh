#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Apply-and-confirm of one camera (set-network --verify) and a site plan of 20 cameras on two
# links, with the product's waits (3 s quiet search periods), beside the searches they contain.
# Then plans of cameras that each ask for a wait after a write (CAMERAS cameras asking WAIT_MS,
# and 5 cameras asking 4 s) beside their floor: the same plan of cameras that ask no wait (two
# searches and the writes) plus one wait.
#   bench/plan_bench.sh [BUILD_DIR] [CAMERAS [WAIT_MS]]   (default: build/release 100 20000)
# Runs itself inside scripts/in-test-netns.sh, so nothing reaches this machine's network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${QUILLANE_ISOLATED_NETNS:-}" != 1 ]; then
    exec "$root/scripts/in-test-netns.sh" "$0" "$@"
fi
build=${1:-build/release}
cameras=${2:-100}
wait_ms=${3:-20000}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
cli="$build/tools/cli/quillane-cli"
camsim="$build/tools/camsim/quillane-camsim"

# shellcheck source=../tests/net/netlab.sh
source "$root/tests/net/netlab.sh"
work=$(mktemp -d)
# The plan runs' records go here, not into the home folder.
export XDG_STATE_HOME=$work/state
netlab_plan_lab "$work" "$camsim"
pc=$(netlab_ns pc)
# Cameras that ask for a wait after every write, and the same number that ask none.
netlab_camera_host hostw lanA 198.19.3.1/24
netlab_camera_host hostn lanB 198.19.4.1/24
netlab_camera_host hostf lanA 198.19.5.1/24
netlab_simulator hostw "$work/w.json" "$camsim" --camera "mac=02:00:00:01:00:01,ip=198.19.3.10" \
    --count "$cameras" --write-action 2 --write-wait "$wait_ms" --state-at-start
netlab_simulator hostn "$work/n.json" "$camsim" --camera "mac=02:00:00:02:00:01,ip=198.19.4.10" \
    --count "$cameras" --state-at-start
netlab_simulator hostf "$work/f.json" "$camsim" --camera "mac=02:00:00:03:00:01,ip=198.19.5.10" \
    --count 5 --write-action 2 --write-wait 4000 --state-at-start
{
    echo "mac,name,ip,mask,gateway"
    for i in $(seq 1 10); do
        printf '02:00:00:00:a0:%02x,Door A%d,198.19.1.%d,255.255.255.0,198.19.1.254\n' "$i" "$i" $((100 + i))
        printf '02:00:00:00:b0:%02x,Door B%d,198.19.2.%d,255.255.255.0,198.19.2.254\n' "$i" "$i" $((100 + i))
    done
} >"$work/plan.csv"

# site COUNT MAC_PREFIX NAME: a plan that names COUNT cameras, counted up from MAC_PREFIX:00:01,
# NAME 1, NAME 2, ...
site() {
    echo "mac,name"
    for i in $(seq 1 "$1"); do
        printf '%s:%02x:%02x,%s %d\n' "$2" $((i / 256)) $((i % 256)) "$3" "$i"
    done
}
site "$cameras" 02:00:00:01 Site >"$work/wait.csv"
site "$cameras" 02:00:00:02 Site >"$work/nowait.csv"
site 5 02:00:00:02 Five >"$work/nowait5.csv"
site 5 02:00:00:03 Five >"$work/five.csv"

ms() { date +%s%3N; }
timed() {
    local start end
    start=$(ms)
    ip netns exec "$pc" "$cli" "$@" >"$work/out" 2>&1 || true
    end=$(ms)
    echo $((end - start))
}

search=$(timed search)
verify=$(timed set-network --mac 02:00:00:00:a0:01 --password admin --ip 198.19.1.50 --verify)
grep -q "^confirmed" "$work/out" || { echo "set-network --verify did not confirm:"; cat "$work/out"; }
plan=$(timed plan "$work/plan.csv" --password admin)
confirmed=$(grep -c "confirmed" "$work/out" || true)
printf 'one search over 2 adapters:            %6d ms\n' "$search"
printf 'apply and confirm one camera:          %6d ms (2 searches and the apply)\n' "$verify"
printf 'plan of 20 cameras (%2d confirmed):     %6d ms (2 searches and 20 applies)\n' "$confirmed" "$plan"

# plan_with_waits NAME FILE COUNT WAIT_MS NOWAIT_MS: the plan's time beside its floor (the plan
# without waits plus one wait) and beside waiting out each camera's wait in turn.
plan_with_waits() {
    local took confirmed floor
    took=$(timed plan "$2" --password admin)
    confirmed=$(grep -c "confirmed" "$work/out" || true)
    floor=$(($5 + $4))
    printf '%s (%d of %d confirmed): %6d ms; floor %d ms (no-wait plan %d ms + one wait), %s x the floor;\n' \
        "$1" "$confirmed" "$3" "$took" "$floor" "$5" "$(awk -v a="$took" -v b="$floor" 'BEGIN { printf "%.2f", a / b }')"
    printf '    each wait in turn, as before: %d ms (no-wait plan + %d waits)\n' $(($5 + $3 * $4)) "$3"
}
nowait=$(timed plan "$work/nowait.csv" --password admin)
printf 'plan of %d cameras asking no wait:     %6d ms (2 searches and %d writes)\n' "$cameras" "$nowait" "$cameras"
plan_with_waits "plan of $cameras cameras asking $wait_ms ms" "$work/wait.csv" "$cameras" "$wait_ms" "$nowait"
five_nowait=$(timed plan "$work/nowait5.csv" --password admin)
plan_with_waits "plan of 5 cameras asking 4000 ms" "$work/five.csv" 5 4000 "$five_nowait"
rm -rf "$work"
