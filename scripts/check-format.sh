#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Checks that every C++ file that git knows keeps the formatting of the root's .clang-format.
# Prints the files that differ and how to mend them; exits 1 when there are any.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t differ < <(git ls-files -z '*.cpp' '*.h' |
    xargs -0 -r -n 20 -P "$(nproc)" sh -c 'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
if [ ${#differ[@]} -gt 0 ]; then
    echo "check-format: these files differ from .clang-format (mend with clang-format -i FILE):" >&2
    printf '  %s\n' "${differ[@]}" >&2
    exit 1
fi
echo "check-format: $(git ls-files '*.cpp' '*.h' | wc -l) files keep the formatting"
