#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Runs the fuzz targets of the asan build at the lowest priority, JOBS at a time (default 2).
#
#   scripts/fuzz.sh [SECONDS [JOBS]]
#       every target for SECONDS (default 1800) from its corpus in the tree and its seeds; new
#       inputs collect in build/asan/tests/fuzz/<target>-corpus.
#   scripts/fuzz.sh --long [SECONDS [JOBS [TARGET...]]]
#       every target, or those named, for SECONDS (default 1800) from its corpus in the tree
#       (tests/fuzz/corpus/...) into a fresh work folder, then merges what it found back into
#       that corpus and minimises it: the named inputs stay, and of the found ones (named by
#       their SHA-1) only those that add coverage to the named ones and to each other are kept.
#
# Each target writes build/asan/tests/fuzz/<target>.log; the exit status is 1 when any run found
# a fault (nothing is merged from that run).
set -euo pipefail
cd "$(dirname "$0")/../build/asan/tests/fuzz" 2>/dev/null ||
    { echo "fuzz.sh: build the asan flavour first (scripts/build.sh asan)" >&2; exit 2; }
long=0
if [ "${1:-}" = --long ]; then
    long=1
    shift
fi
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
    local target=$1 seconds=$2 long=$3 tree work
    tree=$(cat "$target.corpus")
    work=$target-corpus
    if [ "$long" = 1 ]; then
        work=$target-long
        rm -rf "$work"
    fi
    mkdir -p "$work" "$tree"
    # shellcheck disable=SC2046 # the seed folders are one word each
    nice -n 19 "./$target" -max_total_time="$seconds" -timeout=30 -close_fd_mask=1 -max_len="$max_len" \
        -print_final_stats=1 "$work" "$tree" $(cat "$target.seeds") >"$target.log" 2>&1 || return 1
    [ "$long" = 1 ] || return 0

    # The named inputs go first, so that only what adds to them is kept of the rest.
    local fresh
    fresh=$(mktemp -d "$target-merge.XXXXXX")
    find "$tree" -maxdepth 1 -type f ! -regex '.*/[0-9a-f]\{40\}' -exec cp {} "$fresh" \;
    local named
    named=$(find "$fresh" -type f | wc -l)
    nice -n 19 "./$target" -merge=1 -timeout=30 -close_fd_mask=1 -max_len="$max_len" \
        "$fresh" "$tree" "$work" >"$target-merge.log" 2>&1 || { rm -rf "$fresh"; return 1; }
    find "$tree" -maxdepth 1 -type f -regex '.*/[0-9a-f]\{40\}' -delete
    find "$fresh" -maxdepth 1 -type f -regex '.*/[0-9a-f]\{40\}' -exec cp {} "$tree" \;
    rm -rf "$fresh"
    echo "$target: $(find "$tree" -type f | wc -l) inputs in $tree ($named named), $(du -sk "$tree" | cut -f1) KB" \
        >>"$target.log"
}
export -f run_target
export max_len

status=0
printf '%s\n' "${targets[@]}" |
    xargs -P "$jobs" -I{} bash -c 'run_target "$1" "$2" "$3" || { echo "fuzz.sh: $1 found a fault, see $1.log" >&2; exit 1; }' _ {} "$seconds" "$long" ||
    status=1
for target in "${targets[@]}"; do
    echo "$target: $(grep -E '^#[0-9]+' "$target.log" | tail -n 1)"
    grep -E '^(stat::average_exec_per_sec|fuzz_.*: [0-9]+ inputs)' "$target.log" || true
done
exit "$status"
