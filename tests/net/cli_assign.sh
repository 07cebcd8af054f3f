#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# quillane-cli assign: the plan depends on the cameras, not on the order in which they answer.
# Two simulators on one link hold the cameras; between two runs their reply delays swap, so the
# answers arrive in the other order, and both runs must print the same plan. Exit 77 (skipped)
# outside an isolated namespace.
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

# Two cameras share 198.18.0.9 (MAC decides), one holds .22 inside the range; the gateway .21 and
# the second DNS server .23 lie in it too.
first=(--camera "mac=02:00:00:00:70:01,name=Gate,ip=198.18.0.100"
       --camera "mac=02:00:00:00:70:05,name=Door B,ip=198.18.0.9")
second=(--camera "mac=02:00:00:00:70:03,name=Hall,ip=198.18.0.10"
        --camera "mac=02:00:00:00:70:02,name=Door A,ip=198.18.0.9"
        --camera "mac=02:00:00:00:70:04,name=Yard,ip=198.18.0.22")
# shellcheck disable=SC2054 # the comma separates the two DNS servers, not array elements
assign=(assign --start 198.18.0.20 --mask 255.255.255.0 --gateway 198.18.0.21
        --dns 198.18.0.53,198.18.0.23 --search-time 600)

# simulators DELAY_FIRST DELAY_SECOND: (re)starts both with these reply delays.
simulators() {
    local pid
    for pid in "${NETLAB_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    NETLAB_PIDS=()
    netlab_simulator one "$work/one.json" "$camsim" --reply-delay "$1" "${first[@]}"
    netlab_simulator two "$work/two.json" "$camsim" --reply-delay "$2" "${second[@]}"
}

netlab_init
netlab_link lanA
netlab_pc_adapter lanA eth0 198.18.0.1/24
netlab_camera_host one lanA 198.19.4.1/24
netlab_camera_host two lanA 198.19.4.2/24
pc=$(netlab_ns pc)

expected='mac,name,dhcp,ip,mask,gateway,dns1,dns2
02.00.00.00.70.02,,0,198.18.0.20,255.255.255.0,198.18.0.21,198.18.0.53,198.18.0.23
02.00.00.00.70.05,,0,198.18.0.24,255.255.255.0,198.18.0.21,198.18.0.53,198.18.0.23
02.00.00.00.70.03,,0,198.18.0.25,255.255.255.0,198.18.0.21,198.18.0.53,198.18.0.23
02.00.00.00.70.04,,0,198.18.0.26,255.255.255.0,198.18.0.21,198.18.0.53,198.18.0.23
02.00.00.00.70.01,,0,198.18.0.27,255.255.255.0,198.18.0.21,198.18.0.53,198.18.0.23'

plans=()
arrivals=()
for delays in "0 300" "300 0"; do
    # shellcheck disable=SC2086
    simulators $delays
    arrivals+=("$(ip netns exec "$pc" "$cli" search --search-time 600 | cut -f4 | tr '\n' ' ')")
    code=0
    plans+=("$(ip netns exec "$pc" "$cli" "${assign[@]}" 2>"$work/err")") || code=$?
    [ "$code" -eq 0 ] || fail "assign with delays $delays: exit $code: $(cat "$work/err")"
done
# Otherwise the runs prove nothing about the order of arrival.
[ "${arrivals[0]}" != "${arrivals[1]}" ] || fail "the answers came in one order both times: ${arrivals[0]}"
[ "${plans[0]}" = "$expected" ] || fail "first plan: $(printf '\n%s' "${plans[0]}")"
[ "${plans[1]}" = "${plans[0]}" ] || fail "second plan differs: $(printf '\n%s' "${plans[1]}")"

# Assign only searched; the plan it printed is one that quillane-cli plan reads.
for state in one two; do
    requests=$(jq -c '.requests | keys' "$work/$state.json")
    [ "$requests" = '["161"]' ] || fail "assign sent more than searches to $state: $requests"
done
echo "${plans[0]}" >"$work/plan.csv"
code=0
out=$(ip netns exec "$pc" "$cli" plan "$work/plan.csv" --dry-run --password admin --search-time 600 2>&1) ||
    code=$?
[ "$code" -eq 0 ] || fail "the plan read back: exit $code: $out"
has "the plan read back" "$out" $'02.00.00.00.70.04\twould change\taddress 198.18.0.22 -> 198.18.0.26'

# Too many cameras for the rest of the subnet; settings that fail their checks.
code=0
ip netns exec "$pc" "$cli" assign --start 198.18.0.252 --mask 255.255.255.0 --search-time 600 \
    >"$work/out" 2>"$work/err" || code=$?
[ "$code" -eq 1 ] || fail "no room: exit $code"
has "no room" "$(cat "$work/err")" "too few free addresses for the 5 cameras found"
[ ! -s "$work/out" ] || fail "no room: printed a plan: $(cat "$work/out")"
while IFS='|' read -r what args message; do
    code=0
    # shellcheck disable=SC2086
    ip netns exec "$pc" "$cli" assign $args >/dev/null 2>"$work/err" || code=$?
    [ "$code" -eq 2 ] || fail "$what: exit $code"
    has "$what" "$(cat "$work/err")" "$message"
done <<'CASES'
no mask|--start 198.18.0.20|--mask is required
a bad start|--start 198.18.0.300 --mask 255.255.255.0|--start '198.18.0.300' is not valid
a gateway outside|--start 198.18.0.20 --mask 255.255.255.0 --gateway 198.18.1.1|for the address and mask
three DNS servers|--start 198.18.0.20 --mask 255.255.255.0 --dns 1.1.1.1,1.0.0.1,8.8.8.8|at most two
a stray argument|--start 198.18.0.20 --mask 255.255.255.0 --mac 02:00:00:00:70:01|argument 6 is no option
CASES
has "help" "$(ip netns exec "$pc" "$cli" assign --help)" "assign --start ADDRESS --mask MASK [--gateway ADDRESS]"

checks_finish "$work" "assign command"
