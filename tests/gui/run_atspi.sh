#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# The screen-reader test: a session bus of its own (dbus-run-session), on which the accessibility
# bus starts when asked, an X server with a window manager, and atspi_pages.py looking at every
# page of the page tour. Exits 77 (skipped) when a package it needs is not installed.
#   run_atspi.sh PAGE_TOUR SKIN_FILE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Debian's pyatspi belongs to the system's Python, whatever python3 comes first on the PATH.
python=/usr/bin/python3

if ! command -v dbus-run-session >/dev/null; then
    echo "run_atspi: skipped: dbus-run-session is not installed (scripts/install-deps.sh installs dbus)"
    exit 77
fi
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "run_atspi: skipped: at-spi2-core is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "run_atspi: skipped: python3-pyatspi is not installed (scripts/install-deps.sh installs it)"
    exit 77
fi

# Qt's bridge talks to the accessibility bus even when no screen reader has asked for it.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
exec dbus-run-session -- "$here/run_under_openbox.sh" "$python" "$here/atspi_pages.py" "$@"
