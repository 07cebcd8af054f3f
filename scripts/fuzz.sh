#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs the fuzz targets of the asan build at the lowest priority, JOBS at a time (default 2).
#
#   scripts/fuzz.sh [SECONDS [JOBS]]
#       every target for SECONDS (default 1800) from its corpus in the tree and its seeds; new
#       inputs collect in build/asan/tests/fuzz/<target>-corpus.
#   scripts/fuzz.sh --long [SECONDS [JOBS [TARGET...]]]
#       every target, or those named, for SECONDS (default 1800) from its corpus in the tree
#       (tests/fuzz/corpus/...) into a fresh work folder, <target>-long, then merges what it
#       found back into that corpus, minimised: the named inputs stay, and of the found ones
#       (named by their SHA-1) only those that add coverage to the named inputs, the seeds and
#       each other are kept.
#   scripts/fuzz.sh --merge [JOBS [TARGET...]]
#       only that merge, from the work folders a long run left (one that was stopped, say).
#
# Each target writes build/asan/tests/fuzz/<target>.log; the exit status is 1 when any run found
# a fault (nothing is merged from that run).
set -euo pipefail
cd "$(dirname "$0")/../build/asan/tests/fuzz" 2>/dev/null ||
    { echo "fuzz.sh: build the asan flavour first (scripts/build.sh asan)" >&2; exit 2; }
mode=short
case "${1:-}" in
    --long) mode=long; shift ;;
    --merge) mode=merge; shift; set -- 0 "$@" ;;
esac
seconds=${1:-1800}
jobs=${2:-2}
shift 2 2>/dev/null || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    mapfile -t targets < <(printf '%s\n' *.seeds | sed 's/\.seeds$//')
fi
for target in "${targets[@]}"; do
    if [ ! -x "$target" ] || [ ! -f "$target.corpus" ]; then
        echo "fuzz.sh: no fuzz target $target in build/asan (build it with scripts/build.sh asan $target)" >&2
        exit 2
    fi
done

# Inputs over this length are neither made nor kept; skin files are the largest that matter.
max_len=12000

# shellcheck disable=SC2317 # xargs runs it
run_target() {
    local target=$1 seconds=$2 work
    work=$target-corpus
    if [ "$mode" = long ]; then
        work=$target-long
        rm -rf "$work"
    fi
    mkdir -p "$work" "$(cat "$target.corpus")"
    # shellcheck disable=SC2046 # the seed folders are one word each
    nice -n 19 "./$target" -max_total_time="$seconds" -timeout=30 -close_fd_mask=1 -max_len="$max_len" \
        -print_final_stats=1 "$work" "$(cat "$target.corpus")" $(cat "$target.seeds") >"$target.log" 2>&1
}

# shellcheck disable=SC2317 # xargs runs it
merge_back() {
    local target=$1 tree fresh folder number=0 hex
    # A found input's name: its SHA-1.
    hex=$(printf '[0-9a-f]%.0s' {1..40})
    tree=$(cat "$target.corpus")
    [ -d "$target-long" ] || { echo "fuzz.sh: no $target-long to merge" >&2; return 1; }
    # The named inputs and the seeds go first, each folder in its own, so that only what adds
    # to them is kept of the rest; the merge writes what it keeps at the top.
    fresh=$(mktemp -d "$target-merge.XXXXXX")
    mkdir "$fresh/named"
    find "$tree" -maxdepth 1 -type f ! -name "$hex" -exec cp {} "$fresh/named" \;
    for folder in $(cat "$target.seeds"); do
        number=$((number + 1))
        mkdir "$fresh/seeds$number"
        find "$folder" -maxdepth 1 -type f -exec cp {} "$fresh/seeds$number" \;
    done
    nice -n 19 "./$target" -merge=1 -timeout=30 -close_fd_mask=1 -max_len="$max_len" \
        "$fresh" "$tree" "$target-long" >"$target-merge.log" 2>&1 || { rm -rf "$fresh"; return 1; }
    find "$tree" -maxdepth 1 -type f -name "$hex" -delete
    find "$fresh" -maxdepth 1 -type f -name "$hex" -exec cp {} "$tree" \;
    rm -rf "$fresh"
    local count bytes
    count=$(find "$tree" -maxdepth 1 -type f | wc -l)
    bytes=$(find "$tree" -maxdepth 1 -type f -printf '%s\n' | awk '{s += $1} END {print s + 0}')
    echo "$target: $count inputs in $tree, $bytes bytes" >>"$target.log"
}

# shellcheck disable=SC2317 # xargs runs it
one_target() {
    local target=$1 seconds=$2
    if [ "$mode" != merge ]; then
        run_target "$target" "$seconds" || return 1
    fi
    if [ "$mode" != short ]; then
        merge_back "$target" || return 1
    fi
}
export -f run_target merge_back one_target
export mode max_len

status=0
printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'one_target "$1" "$2" || { echo "fuzz.sh: $1 failed, see $1.log" >&2; exit 1; }' _ {} "$seconds" ||
    status=1
for target in "${targets[@]}"; do
    echo "$target: $(grep -E '^#[0-9]+' "$target.log" | tail -n 1)"
    grep -E '^(stat::average_exec_per_sec|fuzz_.*: [0-9]+ inputs in)' "$target.log" || true
done
exit "$status"
