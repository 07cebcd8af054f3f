#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Hostile text and quillane-cli: a camera whose name carries escape sequences, a carriage return
# and tabs is shown escaped by search and by a plan's dry run, JSON output stays valid UTF-8 for
# a plan of broken bytes, and a name the camera cannot hold is refused before anything is sent.
# Exit 77 (skipped) outside an isolated namespace.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=$1
camsim=$2
# shellcheck source=netlab.sh
source "$here/netlab.sh"
netlab_check_isolated || exit 77
umask 077
work=$(mktemp -d)
# shellcheck source=checks.sh
source "$here/checks.sh"

# run NAME EXPECTED_EXIT ARGS...: leaves out and err.
run() {
    local what=$1 expected=$2 code=0
    shift 2
    ip netns exec "$pc" "$cli" "$@" --search-time 300 <"$work/secret" >"$work/out" 2>"$work/err" || code=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    [ "$code" -eq "$expected" ] || fail "$what: exit $code, expected $expected; stderr: $err"
}

# Nothing a terminal acts on: no escape, carriage return, BEL or C1 control (U+009D) on the way out.
plain() {
    local what=$1 text=$2 bad
    for bad in $'\e' $'\r' $'\a' $'\xc2\x9d'; do
        [[ "$text" != *"$bad"* ]] || fail "$what: a control character came out as it is: $(printf %q "$text")"
    done
}

# Every request the simulator has seen, by opcode.
requests() { jq -c '.requests' "$work/cam.json"; }

netlab_init
netlab_link lanA
netlab_pc_adapter lanA eth0 198.18.0.1/24
pc=$(netlab_ns pc)
netlab_camera_host cam lanA 198.18.0.250/24
# Sets the terminal's title, clears the screen, forges a row; U+009D is the C1 form of the
# title sequence's start, which a camera gets through the hole at 0x9D of its code page.
hostile=$'Porch\e]0;owned\a\r\e[2J\tQC-999\t6.6.6.6\xc2\x9d'
netlab_simulator cam "$work/cam.json" "$camsim" \
    --camera "mac=02:00:00:00:70:01,model=QC-220W,name=$hostile,ip=198.18.0.70" \
    --camera "mac=02:00:00:00:70:02,model=QC-100,name=Shed,ip=198.18.0.71"
printf 'admin\n' >"$work/secret"

shown='Porch\x1b]0;owned\x07\r\x1b[2J\tQC-999\t6.6.6.6\u009d'
run "search" 0 search
has "search" "$out" $'QC-220W\t'"$shown"$'\t198.18.0.70\t02.00.00.00.70.01\teth0'
plain "search" "$out"
[ "$(echo "$out" | wc -l)" -eq 2 ] || fail "search: expected two rows: $(printf %q "$out")"
run "search, JSON" 0 search --json
[ "$(echo "$out" | jq -r '.[] | select(.mac == "02.00.00.00.70.01") | .name')" = "$hostile" ] || fail "search, JSON: the name does not read back"
plain "search, JSON" "$out"

# The dry run quotes the camera's name; a MAC cell that would drive the terminal, and names the
# camera cannot hold, are refused with their reasons.
printf 'mac,name\n02:00:00:00:70:01,Gate\n\e]0;x\a,Door\n02:00:00:00:70:02,Shed \xce\xa9\n02:00:00:00:70:03,"Yard\e[2J"\n02:00:00:00:70:04,Gate \xc2\x9d\n' \
    >"$work/plan.csv"
run "dry run" 1 plan "$work/plan.csv" --dry-run --password-stdin --timeout 1000
has "dry run" "$out" $'2\t02:00:00:00:70:01\twould change\tname '"$shown"' -> Gate'
has "dry run" "$out" $'3\t\\x1b]0;x\\x07\trefused\t\'?]0;x?\' is not a MAC address'
has "dry run" "$out" $'4\t02:00:00:00:70:02\trefused\tname has the character \'\xce\xa9\' (U+03A9), which the camera cannot store'
has "dry run" "$out" $'5\t02:00:00:00:70:03\trefused\tname has the control character U+001B'
has "dry run" "$out" $'6\t02:00:00:00:70:04\trefused\tname has the control character U+009D'
plain "dry run" "$out"
[ "$(echo "$out" | wc -l)" -eq 6 ] || fail "dry run: expected a header and five rows: $(printf %q "$out")"

# JSON is read by real parsers: jq, and Python's strict one.
run "dry run, JSON" 1 plan "$work/plan.csv" --dry-run --json --password-stdin --timeout 1000
echo "$out" | python3 -c 'import json, sys; json.loads(sys.stdin.buffer.read().decode("utf-8"))' ||
    fail "dry run, JSON: Python cannot read it"
has "dry run, JSON" "$(echo "$out" | jq -c '.rows[1] | [.mac, .result]')" '["\u001b]0;x\u0007","refused"]'
has "dry run, JSON" "$(echo "$out" | jq -r '.rows[0].changes[0].from')" "$hostile"
plain "dry run, JSON" "$out"

# A plan of bytes that are no UTF-8 is refused whole, by its line, before anything is sent.
printf 'mac,name\n02:00:00:00:70:01,Gate\n\xff\xfe,Door\n' >"$work/latin.csv"
run "not UTF-8" 2 plan "$work/latin.csv" --dry-run --json --password-stdin --timeout 1000
has "not UTF-8" "$err" "line 3: not UTF-8 text"
[ -z "$out" ] || fail "not UTF-8: printed $(printf %q "$out")"

# Names the camera cannot hold are refused before the search: the simulator sees nothing.
before=$(requests)
cam=(--mac 02:00:00:00:70:02 --password admin --timeout 1000)
names=($'a\nb' $'Gate\e[2J' 'Gate Ω' "$(printf 'x%.0s' $(seq 64))")
reasons=("name has the control character U+000A" "name has the control character U+001B"
    "name has the character 'Ω' (U+03A9), which the camera cannot store" "name over 63 characters")
for i in "${!names[@]}"; do
    what="set-network --name $(printf %q "${names[i]}")"
    run "$what" 2 set-network "${cam[@]}" --dhcp --name "${names[i]}"
    has "$what" "$err" "set-network: --name: ${reasons[i]}; nothing sent"
    plain "$what" "$err"
    [ "$(echo "$err" | wc -l)" -eq 1 ] || fail "$what: more than one line: $(printf %q "$err")"
done
[ "$before" = "$(requests)" ] || fail "a refused name reached the camera: $before, then $(requests)"

# What Windows-1252 holds is stored and read back as it was given.
run "set-network, Windows-1252 name" 0 set-network "${cam[@]}" --dhcp --name 'Café € 5' --verify
has "set-network, Windows-1252 name" "$out" "confirmed"
has "set-network, Windows-1252 name" "$(jq -r '.cameras[1].name' "$work/cam.json")" 'Café € 5'

checks_finish "$work" "hostile text"
