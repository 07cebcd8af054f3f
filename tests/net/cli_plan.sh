#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# quillane-cli plan against 20 simulated cameras on two links: a dry run changes nothing, the real
# run leaves every camera holding exactly its row, and a bad row and an absent camera are
# reported while the others go on; a rerun restarts no camera that holds its row, and no line of a
# plan is dropped without a word; a run killed after its writes leaves a record that finishes the
# job without writing again. Exit 77 (skipped) outside an isolated namespace.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=$1
camsim=$2
# shellcheck source=netlab.sh
source "$here/netlab.sh"
netlab_check_isolated || exit 77
# The password file is the user's alone, as it should be (others' reading draws a warning).
umask 077
work=$(mktemp -d)
# The runs' records go here, not into the home folder.
export XDG_STATE_HOME=$work/state
# shellcheck source=checks.sh
source "$here/checks.sh"

# plan NAME EXPECTED_EXIT ARGS...: leaves out and err.
plan() {
    local what=$1 expected=$2 code=0
    shift 2
    ip netns exec "$pc" "$cli" plan "$@" --search-time 300 --timeout 1000 >"$work/out" 2>"$work/err" <"$work/secret" ||
        code=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
    [ "$code" -eq "$expected" ] || fail "$what: exit $code, expected $expected; stderr: $err"
    [[ "$out$err" != *Pa55* ]] || fail "$what: a password was printed"
}

# Every camera of both simulators, one line each, without the request counts.
cameras() {
    jq -r '.cameras[] | [.mac, .name, .ip, .mask, .gateway, .dns1, .dhcp, .passwordEnciphered] | @tsv' \
        "$work/a.json" "$work/b.json" | sort
}

netlab_plan_lab "$work" "$camsim"
pc=$(netlab_ns pc)
printf 'admin\n' >"$work/secret"

# Link A: static addresses (row 7 with a bad mask); link B: DHCP, names only, new passwords.
# expected holds what each camera must end with (mac name ip mask gateway dns1 dhcp enciphered).
{
    echo "mac,name,dhcp,ip,mask,gateway,dns1,new_password,password"
    for i in $(seq 1 10); do
        mac=$(printf '02:00:00:00:a0:%02x' "$i")
        if [ "$i" -eq 5 ]; then
            echo "$mac,Broken,,198.19.1.105,255.0.255.0,,,,"
        else
            echo "$mac,\"Door, A$i\",,198.19.1.$((100 + i)),255.255.255.0,198.19.1.254,198.18.0.53,,"
        fi
    done
    for i in $(seq 1 10); do
        mac=$(printf '02:00:00:00:b0:%02x' "$i")
        case $((i % 3)) in
            0) echo "$mac,Yard B$i,1,,,,,," ;;
            1) echo "$mac,Yard B$i,,,,,,Pa55-$i,admin" ;;
            2) echo "$mac,,dhcp,,,,,," ;;
        esac
    done
    echo "02:00:00:00:c0:01,Nowhere,1,,,,,,"
} >"$work/plan.csv"
{
    for i in $(seq 1 10); do
        mac=$(printf '02.00.00.00.a0.%02x' "$i")
        if [ "$i" -eq 5 ]; then
            printf '%s\tCamera-5\t198.19.1.14\t255.255.255.0\t0.0.0.0\t0.0.0.0\t0\tfalse\n' "$mac"
        else
            printf '%s\tDoor, A%d\t198.19.1.%d\t255.255.255.0\t198.19.1.254\t198.18.0.53\t0\tfalse\n' \
                "$mac" "$i" $((100 + i))
        fi
    done
    for i in $(seq 1 10); do
        mac=$(printf '02.00.00.00.b0.%02x' "$i")
        ip=198.19.2.$((9 + i))
        case $((i % 3)) in
            0) printf '%s\tYard B%d\t%s\t255.255.255.0\t0.0.0.0\t0.0.0.0\t1\tfalse\n' "$mac" "$i" "$ip" ;;
            1) printf '%s\tYard B%d\t%s\t255.255.255.0\t0.0.0.0\t0.0.0.0\t0\ttrue\n' "$mac" "$i" "$ip" ;;
            2) printf '%s\tCamera-%d\t%s\t255.255.255.0\t0.0.0.0\t0.0.0.0\t1\tfalse\n' "$mac" "$i" "$ip" ;;
        esac
    done
} | sort >"$work/expected"

before=$(cameras)
plan "dry run" 1 "$work/plan.csv" --dry-run --password-stdin
[ "$before" = "$(cameras)" ] || fail "dry run: a camera changed"
# Searches, and on link B sign-ins that check whether a camera holds its new password already.
for state in a:'["161"]' b:'["161","163"]'; do
    requests=$(jq -c '.requests | keys' "$work/${state%%:*}.json")
    [ "$requests" = "${state#*:}" ] || fail "dry run: simulator ${state%%:*} saw $requests, not ${state#*:}"
done
has "dry run" "$out" $'2\t02:00:00:00:a0:01\twould change\taddress 198.19.1.10 -> 198.19.1.101, gateway 0.0.0.0 -> 198.19.1.254, DNS 1 0.0.0.0 -> 198.18.0.53, name Camera-1 -> Door, A1'
has "dry run" "$out" $'6\t02:00:00:00:a0:05\trefused\tmask \'255.0.255.0\' is not valid'
has "dry run" "$out" $'13\t02:00:00:00:b0:02\twould change\tDHCP off -> on'
has "dry run" "$out" $'12\t02:00:00:00:b0:01\twould change\tname Camera-1 -> Yard B1, new password'
has "dry run" "$out" $'22\t02:00:00:00:c0:01\tnot found\tno camera 02:00:00:00:c0:01 answered the search'
[ "$(echo "$out" | wc -l)" -eq 22 ] || fail "dry run: expected a header and 21 rows: $out"

plan "apply" 1 "$work/plan.csv" --password-file "$work/secret" --json
diff "$work/expected" <(cameras) || fail "apply: the cameras do not hold exactly their rows"
confirmed=$(echo "$out" | jq '[.rows[] | select(.result == "confirmed")] | length')
[ "$confirmed" -eq 19 ] || fail "apply: $confirmed rows confirmed, expected 19: $out"
failed=$(echo "$out" | jq -c '[.rows[] | select(.result != "confirmed") | [.row, .result, .reason]]')
[ "$failed" = '[[6,"refused","mask '"'"'255.0.255.0'"'"' is not valid"],[22,"not found","no camera 02:00:00:00:c0:01 answered the search"]]' ] ||
    fail "apply: the failures reported are $failed"
ip netns exec "$pc" "$cli" login --mac 02:00:00:00:b0:04 --password Pa55-4 --search-time 300 >/dev/null ||
    fail "apply: the new password of b0:04 does not sign in"

plan "again: nothing left to change" 1 "$work/plan.csv" --dry-run
has "again" "$out" $'2\t02:00:00:00:a0:01\tunchanged\t'
has "again" "$out" $'12\t02:00:00:00:b0:01\tunchanged\t'
lacks "again" "$err" "other users can read"

echo "mac,colour" >"$work/bad.csv"
plan "unknown column" 2 "$work/bad.csv"
has "unknown column" "$err" "unknown column 'colour' in the first line"
plan "two password sources" 2 "$work/plan.csv" --password x --password-stdin


# Files that cannot be a plan are refused before any search.
searches=$(jq -c '.requests' "$work/a.json")
plan "endless file" 2 /dev/zero --dry-run
has "endless file" "$err" "plan: /dev/zero: not a regular file"
plan "folder" 2 "$work" --dry-run
has "folder" "$err" "not a regular file"
printf 'mac,name\n02:00:00:00:a0:01,Gate\n02:00:00:00:a0:02,"Door\n02:00:00:00:a0:03,Yard\n' >"$work/open-quote.csv"
plan "quote left open" 2 "$work/open-quote.csv" --dry-run
has "quote left open" "$err" "open-quote.csv: line 3: a quote is not closed"
printf 'mac,name\n02:00:00:00:a0:01,Gate\n02:00:00:00:a0:02,\xe9t\xe9\n' >"$work/latin1.csv"
plan "Latin-1" 2 "$work/latin1.csv" --dry-run
has "Latin-1" "$err" "latin1.csv: line 3: not UTF-8 text"
printf '\xef\xbb\xbf\xef\xbb\xbfmac,name\n02:00:00:00:a0:01,Gate\n' >"$work/twice.csv"
plan "byte-order mark twice" 2 "$work/twice.csv" --dry-run
has "byte-order mark twice" "$err" "twice.csv: line 1: the byte-order mark is there twice"
[ "$searches" = "$(jq -c '.requests' "$work/a.json")" ] || fail "a refused plan file reached the cameras"
# What a spreadsheet saves as "CSV UTF-8": a byte-order mark, CRLF line ends.
printf '\xef\xbb\xbfmac,name\r\n02:00:00:00:a0:01,"Door, A1"\r\n' >"$work/spreadsheet.csv"
plan "byte-order mark" 0 "$work/spreadsheet.csv" --dry-run
has "byte-order mark" "$out" $'2\t02:00:00:00:a0:01\tunchanged\t'
# Bare CR line ends, a line break inside quotes (read as one cell, which no camera's name may hold),
# comments, a quoted name that starts with #, and a comment that reads as a row.
printf '# gate and door\rname,mac\r"Gate\r\nB",02:00:00:00:a0:02\r"#1 Door",02:00:00:00:a0:01\r#3 Yard,02:00:00:00:a0:03\r' \
    >"$work/cr.csv"
plan "bare CR" 1 "$work/cr.csv" --dry-run
has "bare CR" "$out" $'3\t02:00:00:00:a0:02\trefused\tname has the control character U+000D'
has "bare CR" "$out" $'5\t02:00:00:00:a0:01\twould change\tname Door, A1 -> #1 Door'
has "bare CR" "$out" "2 comment lines (starting with #) skipped"
has "bare CR" "$err" "line 6 starts with # and is skipped as a comment, but reads as a camera's row"

# A row whose write is taken but whose answer is lost is confirmed by the search like the others.
netlab_camera_host hostc lanA 198.19.1.2/24
netlab_simulator hostc "$work/c.json" "$camsim" --camera "mac=02:00:00:00:c0:02,ip=198.19.1.50" --drop-answers 0xA2
printf 'mac,name\n02:00:00:00:c0:02,Lost answer\n' >"$work/lost.csv"
plan "answer lost" 0 "$work/lost.csv" --password-file "$work/secret" --json
has "answer lost" "$out" '"result": "confirmed"'
has "answer lost" "$out" '"answered": false, "verify": {"outcome": "confirmed"'
has "answer lost" "$(cat "$work/c.json")" '"name": "Lost answer"'

# A rerun finishes an interrupted job: a camera that holds its row, its new password too, is left
# alone; this model takes new settings only with a restart, so a needless apply would restart it.
netlab_camera_host hostd lanA 198.19.1.3/24
netlab_simulator hostd "$work/d.json" "$camsim" --camera "mac=02:00:00:00:d0:01,ip=198.19.1.60,model=QC-K3W"
printf 'mac,name,new_password\n02:00:00:00:d0:01,Hall,Pa55-d1\n' >"$work/rerun.csv"
plan "rerun 1" 0 "$work/rerun.csv" --password-file "$work/secret"
has "rerun 1" "$out" $'2\t02:00:00:00:d0:01\tconfirmed\tname '
has "rerun 1" "$out" ", new password"
lacks "rerun 1" "$err" "other users can read"
# Others may read the plan now: its passwords are warned of as --password-file's would be.
chmod 644 "$work/rerun.csv"
for run in 2 3; do
    plan "rerun $run" 0 "$work/rerun.csv" --password-file "$work/secret"
    has "rerun $run" "$out" $'2\t02:00:00:00:d0:01\tunchanged\t'
    has "rerun $run" "$err" "plan: warning: the plan's passwords: other users can read '$work/rerun.csv'"
done
[ "$(jq '.cameras[0].resets' "$work/d.json")" -eq 1 ] || fail "rerun: the camera restarted $(jq '.cameras[0].resets' "$work/d.json") times"
[ "$(jq '.cameras[0].requests["164"] // 0' "$work/d.json")" -eq 1 ] || fail "rerun: the password was changed again"

# Killed after its writes, in the camera's asked wait before the search that confirms them: the
# record, made before the first write, names the cameras written, holds no password and is the
# user's alone; given back as the plan, it writes nothing again.
netlab_camera_host hoste lanA 198.19.1.4/24
netlab_simulator hoste "$work/e.json" "$camsim" --camera "mac=02:00:00:00:e0:01,ip=198.19.1.70" --count 3 \
    --write-action 2 --write-wait 3000
printf 'mac,name,ip,mask,new_password\n02:00:00:00:e0:01,Killed 1,198.19.1.81,255.255.255.0,Pa55-e1\n' >"$work/kill.csv"
printf '02:00:00:00:e0:0%d,Killed %d,198.19.1.8%d,255.255.255.0,\n' 2 2 2 3 3 3 >>"$work/kill.csv"
ip netns exec "$pc" "$cli" plan "$work/kill.csv" --password-file "$work/secret" --search-time 300 --timeout 1000 \
    >"$work/out" 2>"$work/err" &
killed=$!
record=
for _ in $(seq 200); do
    record=$(sed -n 's/^quillane-cli: plan: record: //p' "$work/err")
    [ -n "$record" ] && [ "$(grep -c ',yes *,pending' "$record")" -eq 3 ] && break
    sleep 0.05
done
kill -KILL "$killed"
{ wait "$killed" || true; } 2>/dev/null
[ -n "$record" ] || fail "killed: no record named: $(cat "$work/err")"
[ "$(dirname "$record")" = "$XDG_STATE_HOME/quillane" ] || fail "killed: the record is at $record"
[ "$(stat -c %a "$record")" = 600 ] || fail "killed: the record's mode is $(stat -c %a "$record")"
[ "$(stat -c %a "$XDG_STATE_HOME/quillane")" = 700 ] || fail "killed: the record's folder is not the user's alone"
[ "$(jq '.cameras | map(.requests["162"] // 0) | add' "$work/e.json")" -eq 3 ] ||
    fail "killed: not every camera was written before the kill"
written=$(grep -o '^02:00:00:00:e0:0[1-3],Killed [1-3],.*,yes *,pending' "$record" | cut -c1-17 | tr '\n' ' ')
[ "$written" = "02:00:00:00:e0:01 02:00:00:00:e0:02 02:00:00:00:e0:03 " ] ||
    fail "killed: the record names as written: '$written'; record: $(cat "$record")"
lacks "killed" "$(cat "$record")" "Pa55"
lacks "killed" "$(cat "$record")" "admin"
before=$(jq -c '[.cameras[] | .requests | del(."161")]' "$work/e.json")
plan "the record again" 0 "$record" --password-file "$work/secret"
for i in 1 2 3; do
    has "the record again" "$out" $'\t02:00:00:00:e0:0'"$i"$'\tunchanged\t'
done
[ "$before" = "$(jq -c '[.cameras[] | .requests | del(."161")]' "$work/e.json")" ] ||
    fail "the record again: a camera was sent more than searches: $before, now $(jq -c '[.cameras[] | .requests]' "$work/e.json")"
has "the record again" "$err" "plan: record: $XDG_STATE_HOME/quillane/job-"
lacks "the record again" "$err" "plan: record: $record"
[ "$(find "$XDG_STATE_HOME/quillane" -name 'job-*.csv' | wc -l)" -ge 2 ] || fail "the rerun replaced the record"

checks_finish "$work" "plan"
