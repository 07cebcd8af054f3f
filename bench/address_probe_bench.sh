#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The address probe over 200 candidates on one switched link where a few plain hosts hold
# addresses in the range, beside one ARP round trip (target: all 200 in at most 1.5 s).
#   bench/address_probe_bench.sh [BUILD_DIR] [COUNT]     (default: build/release, 200)
# Runs itself inside scripts/in-test-netns.sh, so nothing reaches this machine's network.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${QUILLANE_ISOLATED_NETNS:-}" != 1 ]; then
    exec "$root/scripts/in-test-netns.sh" "$0" "$@"
fi
build=${1:-build/release}
count=${2:-200}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
bench="$build/bench/quillane_address_probe_bench"

# shellcheck source=../tests/net/netlab.sh
source "$root/tests/net/netlab.sh"
netlab_init
netlab_link lan
netlab_pc_adapter lan eth0 198.18.0.1/16
for i in 1 2 3 4 5; do
    netlab_plain_host "host$i" lan "198.18.0.$((i * 37))/16" "$(printf '02:00:5e:00:00:%02x' "$i")"
done
for run in 1 2 3; do
    echo "run $run:"
    # A fresh neighbour table each time: nothing answered from a cache.
    ip -n "$(netlab_ns pc)" neigh flush all
    ip netns exec "$(netlab_ns pc)" "$bench" 198.18.0.37 198.18.0.10 "$count"
done
