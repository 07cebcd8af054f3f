#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Checks that every C++ file that git knows keeps the formatting of the root's .clang-format.
# Prints the files that differ and how to mend them; exits 1 when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

# clang-format runs on many files at once (one process per file cost more than the check) and
# names each file that differs in its warnings.
status=0
report=$(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -r -n 50 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 >/dev/null) || status=$?
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' <<<"$report" |
    sort -u)
if [ ${#differ[@]} -gt 0 ]; then
    echo "check-format: these files differ from .clang-format (mend with clang-format -i FILE):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    # Not a formatting difference: clang-format itself failed (a broken .clang-format, say).
    head -n 20 <<<"$report" >&2
    echo "check-format: clang-format failed (exit $status)" >&2
    exit 1
fi
echo "check-format: $(git ls-files '*.cpp' '*.h' | wc -l) files keep the formatting"
