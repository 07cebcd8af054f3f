#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# Installs what is needed, builds and runs the suite inside a network namespace of its own: its
# threaded layers and the GUI under ThreadSanitizer (gcc), then the whole suite once, under
# AddressSanitizer + UndefinedBehaviorSanitizer (clang) with short fuzz runs; then checks the
# Debian source and binary packages that it builds (gcc, optimised, the release's flags). Before
# any build, every C++ file is checked against .clang-format.
# The plain debug flavour is for working in; running the suite there as well would run every test
# a second time on the same sources.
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
# Under ThreadSanitizer the window-system tests (label desktop: openbox, weston, the screen
# reader's bus) would test Qt's xcb and Wayland plugins and libdbus, which are not built with it;
# quillane_wizard_xcb_start runs our threads on a real display there instead. Only what these
# tests run is built in that flavour.
tsan_tests=(-L 'threads|gui' -LE desktop)
stage "build tsan" scripts/build.sh tsan --for-tests "${tsan_tests[@]}"
stage "build asan" scripts/build.sh asan
stage package scripts/package.sh
version=$(sed -n 's/^project(Quillane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/tests/tsan.supp
export QT_QPA_PLATFORM=offscreen

jobs=$(nproc)
# Most tests of the asan flavour wait on a camera's time-outs or a search's quiet period rather
# than compute, so that one more of them at a time than there are cores keeps the cores busy.
scripts/in-test-netns.sh bash -c '
    set -e
    jobs=$1 version=$2
    shift 2
    stage "tests tsan" ctest --test-dir build/tsan --output-on-failure -j "$jobs" "$@"
    stage "tests asan" ctest --test-dir build/asan --output-on-failure -j "$((jobs + 1))"
    stage "package checks" tests/package/check_package.sh build/package "$version"
' bash "$jobs" "$version" "${tsan_tests[@]}"
