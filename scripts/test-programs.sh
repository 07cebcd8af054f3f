#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Prints the build outputs (ninja targets, relative to BUILD_DIR) that the tests ctest would
# choose with CTEST_ARGS run: the programs on their command lines and those their environment
# names. Works on a tree that is configured but not built yet, so that a flavour that runs only
# some tests builds only what they need.
#   scripts/test-programs.sh BUILD_DIR CTEST_ARGS...
set -euo pipefail
build_dir=$(cd "$1" && pwd)
shift

chosen=$(ctest --test-dir "$build_dir" --show-only=json-v1 "$@")
# A program not built yet is left out of ctest's own listing, so the commands come from the
# add_test lines that CMake wrote.
mapfile -t names < <(jq -r '.tests[].name' <<<"$chosen")
programs() {
    for name in "${names[@]}"; do
        find "$build_dir" -name CTestTestfile.cmake -exec grep -hF "add_test([=[$name]=]" {} + |
            grep -o '"[^"]*"' | tr -d '"'
    done
    jq -r '.tests[] | (.properties // [])[] | select(.name == "ENVIRONMENT") | .value[] | sub("^[^=]*="; "")' <<<"$chosen"
}
outputs() {
    ninja -C "$build_dir" -t targets all | sed -n 's/^\([^:]*\): [A-Z].*/\1/p'
}
comm -12 <(programs | sed -n "s|^$build_dir/||p" | sort -u) <(outputs | sort -u)
