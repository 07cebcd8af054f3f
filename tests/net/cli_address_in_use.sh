#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Addresses that a device which is no camera holds, on one switched link with the PC, three
# simulated cameras and a "printer" that answers ARP for 198.18.0.30: quillane-cli plan refuses
# the row that gives the printer's address (naming its MAC) and applies the others, a dry run says
# so too, and set-network refuses it unless --allow-in-use. Exit 77 (skipped) outside an isolated
# namespace.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=$1
camsim=$2
# shellcheck source=netlab.sh
source "$here/netlab.sh"
netlab_check_isolated || exit 77
work=$(mktemp -d)
# shellcheck source=checks.sh
source "$here/checks.sh"

printer_mac=02:00:5e:00:00:99
netlab_init
netlab_link lanA
netlab_pc_adapter lanA eth0 198.18.0.1/24
netlab_camera_host hosta lanA 198.18.0.2/24
netlab_plain_host printer lanA 198.18.0.30/24 "$printer_mac"
netlab_simulator hosta "$work/a.json" "$camsim" --camera "mac=02:00:00:00:a0:01,ip=198.18.0.10" --count 3
pc=$(netlab_ns pc)

# run NAME EXPECTED_EXIT ARGS...: leaves out and err.
run() {
    local what=$1 expected=$2 code=0
    shift 2
    ip netns exec "$pc" "$cli" "$@" --password admin --search-time 300 --timeout 1000 >"$work/out" 2>"$work/err" ||
        code=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    [ "$code" -eq "$expected" ] || fail "$what: exit $code, expected $expected; out: $out; err: $err"
}

# The simulator lists MACs with dots.
ip_of() { jq -r --arg mac "${1//:/.}" '.cameras[] | select(.mac == $mac) | .ip' "$work/a.json"; }

cat >"$work/plan.csv" <<CSV
mac,ip,mask
02:00:00:00:a0:01,198.18.0.30,255.255.255.0
02:00:00:00:a0:02,198.18.0.31,255.255.255.0
02:00:00:00:a0:03,198.18.0.32,255.255.255.0
CSV
refusal=$'2\t02:00:00:00:a0:01\trefused\t198.18.0.30 is in use by another device ('"$printer_mac)"

run "dry run" 1 plan "$work/plan.csv" --dry-run
has "dry run" "$out" "$refusal"
has "dry run" "$out" $'3\t02:00:00:00:a0:02\twould change'
[ "$(ip_of 02:00:00:00:a0:02)" = 198.18.0.11 ] || fail "dry run: a0:02 changed"

run "apply" 1 plan "$work/plan.csv"
has "apply" "$out" "$refusal"
has "apply" "$out" $'3\t02:00:00:00:a0:02\tconfirmed'
has "apply" "$out" $'4\t02:00:00:00:a0:03\tconfirmed'
[ "$(ip_of 02:00:00:00:a0:01)" = 198.18.0.10 ] || fail "apply: a0:01 was moved to $(ip_of 02:00:00:00:a0:01)"
[ "$(ip_of 02:00:00:00:a0:02)" = 198.18.0.31 ] || fail "apply: a0:02 holds $(ip_of 02:00:00:00:a0:02)"
[ "$(ip_of 02:00:00:00:a0:03)" = 198.18.0.32 ] || fail "apply: a0:03 holds $(ip_of 02:00:00:00:a0:03)"

run "set-network, in use" 1 set-network --mac 02:00:00:00:a0:01 --ip 198.18.0.30 --mask 255.255.255.0
has "set-network, in use" "$err" "198.18.0.30 is in use by another device ($printer_mac); nothing sent"
[ "$(ip_of 02:00:00:00:a0:01)" = 198.18.0.10 ] || fail "set-network, in use: a0:01 was moved"
run "set-network, another camera's" 1 set-network --mac 02:00:00:00:a0:01 --ip 198.18.0.31 --mask 255.255.255.0
run "set-network, its own" 0 set-network --mac 02:00:00:00:a0:01 --ip 198.18.0.10 --mask 255.255.255.0
run "set-network, not checked" 0 set-network --mac 02:00:00:00:a0:01 --ip 198.19.9.9 --mask 255.255.255.0
has "set-network, not checked" "$out" "198.19.9.9 not checked"
run "set-network, allowed" 0 set-network --mac 02:00:00:00:a0:01 --ip 198.18.0.30 --mask 255.255.255.0 --allow-in-use
[ "$(ip_of 02:00:00:00:a0:01)" = 198.18.0.30 ] || fail "set-network, allowed: a0:01 holds $(ip_of 02:00:00:00:a0:01)"

checks_finish "$work" "address-in-use"
