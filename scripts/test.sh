#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is needed, builds every flavour and runs the whole suite inside a network
# namespace of its own: plain (gcc), under ThreadSanitizer (threaded layers and the GUI), and
# last under AddressSanitizer + UndefinedBehaviorSanitizer with short fuzz runs; then checks the
# Debian source and binary packages that it builds. Before any build, every C++ file is checked
# against .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says how long it took, so that a slow suite shows where its time goes.
stage() {
    local name=$1 started=$SECONDS
    shift
    "$@"
    echo "test.sh: stage $name took $((SECONDS - started)) s" >&2
}
export -f stage

stage install-deps scripts/install-deps.sh
stage format scripts/check-format.sh
for flavour in debug tsan asan; do
    stage "build $flavour" scripts/build.sh "$flavour"
done
stage package scripts/package.sh
version=$(sed -n 's/^project(Quillane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp
export QT_QPA_PLATFORM=offscreen

jobs=$(nproc)
# Under ThreadSanitizer the window-system tests (label desktop: openbox, weston, the screen
# reader's bus) would test Qt's xcb and Wayland plugins and libdbus, which are not built with it;
# quillane_wizard_xcb_start runs our threads on a real display there instead.
scripts/in-test-netns.sh bash -c "
    set -e
    stage 'tests debug' ctest --test-dir build/debug --output-on-failure -j $jobs
    stage 'tests tsan' ctest --test-dir build/tsan --output-on-failure -j $jobs -L 'threads|gui' -LE desktop --no-tests=ignore
    stage 'tests asan' ctest --test-dir build/asan --output-on-failure -j $jobs
    stage 'package checks' tests/package/check_package.sh build/package $version
"
