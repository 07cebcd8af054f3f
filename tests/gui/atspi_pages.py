#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""Looks at every page of the default skin as a screen reader does, through the AT-SPI bus.

For each page: the window's name carries the page's title; the page is a panel named by its
title and described by its instructions; every control shown has the role of its kind, and a
name that is not empty and not its value.

Then what a screen reader is told, from the events: the window is a frame or a dialog, and a page
switch changes its name to the new title; radio buttons are radio buttons in every event from the
first; Tab from the camera list reaches its column header, which offers a sort action for every
column; while an operation runs the focus waits on the busy indicator, never on Exit, and goes back
to where it was when the operation ends.

    atspi_pages.py PAGE_TOUR SKIN_FILE [--list]
"""

import collections
import configparser
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# Page number (PageId), and the roles of the controls it shows, by count. Picture buttons are
# push buttons, edit fields text (password text when hidden), drop-down lists combo boxes.
PAGES = [
    (0, {"push button": 7, "text": 1, "table": 1}),
    (1, {"push button": 3, "text": 3, "password text": 3, "check box": 2}),
    (2, {"push button": 3, "radio button": 2, "text": 5}),
    (9, {"push button": 3, "text": 6, "password text": 1}),
    (15, {"push button": 3, "radio button": 2}),
    (3, {"push button": 3, "radio button": 7, "text": 1, "combo box": 2}),
    (10, {"push button": 3, "combo box": 3, "text": 5}),
    (11, {"push button": 2, "text": 14, "password text": 1}),
    (16, {"push button": 3, "radio button": 4, "text": 2, "combo box": 3}),
    (17, {"push button": 3, "text": 12, "password text": 1}),
    (13, {"push button": 4, "radio button": 2, "text": 1, "password text": 1, "progress bar": 1}),
    (12, {"push button": 1}),
    (18, {"push button": 4, "table": 1, "text": 6, "password text": 3, "radio button": 3}),
    (19, {"push button": 4, "table": 1}),
]

# Roles whose objects are the page's controls (labels are read as the controls' names).
CONTROL_ROLES = {"push button", "text", "password text", "check box", "radio button", "combo box",
                 "table", "progress bar"}


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def value_of(control, role):
    """What a control holds, for the names that must differ from it."""
    if role in ("text", "password text"):
        text = control.queryText()
        return [text.getText(0, text.characterCount)]
    if role == "combo box":
        return [item.name for view in children(control) for item in children(view)]
    return []


def find_app(name, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    fail("the page tour never appeared on the accessibility bus")


def shown_window(app):
    windows = [w for w in children(app) if showing(w)]
    if len(windows) != 1:
        fail("%d windows shown instead of one" % len(windows))
    return windows[0]


def check_page(app, number, section, expected, skin, listing):
    window = shown_window(app)
    pages = [p for p in children(window) if showing(p)]
    if len(pages) != 1:
        fail("page %d: %d pages shown in the window" % (number, len(pages)))
    page = pages[0]
    title = skin[section]["title"]
    if page.name != title:
        fail("page %d (%s) is named '%s'" % (number, section, page.name))
    if window.name != "Quillane \u2014 " + title:
        fail("page %d: the window is named '%s'" % (number, window.name))
    if page.getRoleName() != "panel":
        fail("page %d: the page is a %s" % (number, page.getRoleName()))
    if page.description != skin[section]["description"]:
        fail("page %d: described as '%s'" % (number, page.description))

    roles = collections.Counter()
    for control in children(page):
        role = control.getRoleName()
        if not showing(control) or role not in CONTROL_ROLES:
            continue
        roles[role] += 1
        if listing:
            print("  %-14s %r" % (role, control.name))
        if not control.name.strip():
            fail("page %d: a %s has no name" % (number, role))
        if control.name in value_of(control, role):
            fail("page %d: a %s is named by its value '%s'" % (number, role, control.name))
    if listing:
        print("page %d (%s): %s" % (number, section, dict(roles)))
    elif roles != collections.Counter(expected):
        fail("page %d (%s): roles %s instead of %s" % (number, section, dict(roles), expected))


# What screen readers treat as an application's window; a "filler" they do not announce.
WINDOW_ROLES = {"frame", "dialog"}

LIST_PAGE = 0
CAMERA_LIST = 1201  # CPicDialog::kCameraListId
# The sign-in page, where Next starts an operation; its password field (CDlgIdPwd::kAdminPassword).
SIGN_IN_PAGE = 1
PASSWORD_FIELD = 1102
# The network page: radio buttons, no check box.
NETWORK_PAGE = 2


class Events:
    """The events the screen readers' bus brings, with what their source said it was then."""

    KINDS = ("object:property-change:accessible-name", "object:state-changed:", "object:children-changed:",
             "focus:")

    def __init__(self):
        self.seen = []
        self.last_focused = None
        pyatspi.Registry.registerEventListener(self.record, *self.KINDS)
        # Qt learns of the listeners from the bus, and sends only what someone listens to.
        self.pump(1.0)

    def record(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name
        except Exception:  # the source has gone since
            role, name = None, None
        self.seen.append((event.type, event.detail1, role, name))
        if event.type == "object:state-changed:focused" and event.detail1 == 1:
            self.last_focused = event.source

    @staticmethod
    def pump(seconds):
        context = GLib.MainContext.default()
        deadline = time.time() + seconds
        while time.time() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def take(self, seconds=1.0):
        self.pump(seconds)
        seen, self.seen = self.seen, []
        return seen


def focused(events):
    """Where each focus change of `events` went, as (role, name)."""
    return [(role, name) for kind, detail, role, name in events
            if kind == "object:state-changed:focused" and detail == 1]


def ask(tour, line, expect):
    tour.stdin.write(line + "\n")
    tour.stdin.flush()
    answer = tour.stdout.readline().strip()
    if not answer.startswith(expect):
        fail("'%s': the tour answered '%s'" % (line, answer))
    return answer


def check_sort_actions(tour, events, skin):
    ask(tour, "tab %d" % CAMERA_LIST, "tabbed DlgListCam.ListCtrl.Header")
    seen = focused(events.take())
    if not seen or seen[-1][0] != "table column header":
        fail("Tab from the camera list focused %s, not its column header" % seen)
    list_section = skin["DlgListCam.ListCtrl"]
    captions = [list_section["%d.column" % i] for i in range(int(list_section["count"]))]
    action = events.last_focused.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    missing = ["Sort by " + caption for caption in captions if "Sort by " + caption not in names]
    if missing:
        fail("the column header offers %s, without %s" % (names, missing))


def check_events(tour, app, skin):
    events = Events()
    window = shown_window(app)
    if window.getRoleName() not in WINDOW_ROLES:
        fail("the window is a %s" % window.getRoleName())

    events.take(0.2)
    section = ask(tour, "%d" % NETWORK_PAGE, "shown ").split()[1]
    seen = events.take()
    title = "Quillane \u2014 " + skin[section]["title"]
    if not any(kind == "object:property-change:accessible-name" and role in WINDOW_ROLES and name == title
               for kind, _, role, name in seen):
        fail("no name change of the window announced '%s'" % title)
    roles = {role for _, _, role, _ in seen}
    if "check box" in roles or "radio button" not in roles:
        fail("the network page's radio buttons were announced as %s" % sorted(r for r in roles if r))

    # A camera list left during its search keeps the wizard searching, and nothing runs until a
    # list has seen it end: the list, its (empty) search, then the sign-in.
    ask(tour, "%d" % LIST_PAGE, "shown ")
    events.take(1.5)
    check_sort_actions(tour, events, skin)
    sign_in = ask(tour, "%d" % SIGN_IN_PAGE, "shown ").split()[1]
    events.take()
    ask(tour, "busy %d" % PASSWORD_FIELD, "busy")
    during = focused(events.take())
    ask(tour, "release", "idle")
    after = focused(events.take())
    busy = skin[sign_in].get("busy_text", skin["Main.Busy"]["text"])
    if ("push button", "Exit") in during + after:
        fail("the focus went to Exit: %s" % (during + after))
    if not during or during[-1] != ("progress bar", busy):
        fail("while the camera was asked the focus went to %s" % during)
    if not after or after[-1][0] != "password text":
        fail("after the operation the focus went to %s" % after)
    print("atspi_pages: the window (a %s), a page switch, radio buttons, the list's sort actions and the "
          "focus while busy checked"
          % window.getRoleName())


def main():
    tour_path, skin_path = sys.argv[1], sys.argv[2]
    listing = "--list" in sys.argv
    skin = configparser.ConfigParser(interpolation=None, strict=False, comment_prefixes=(";", "#"))
    skin.read(skin_path)

    tour = subprocess.Popen([tour_path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        if tour.stdout.readline().strip() != "ready":
            fail("the page tour did not start")
        app = find_app("quillane_page_tour", time.time() + 20)
        for number, expected in PAGES:
            tour.stdin.write("%d\n" % number)
            tour.stdin.flush()
            answer = tour.stdout.readline().strip()
            if not answer.startswith("shown "):
                fail("page %d: the tour answered '%s'" % (number, answer))
            check_page(app, number, answer.split()[1], expected, skin, listing)
        check_events(tour, app, skin)
        tour.stdin.write("quit\n")
        tour.stdin.flush()
        tour.wait(10)
    finally:
        if tour.poll() is None:
            tour.kill()
            tour.wait()
    print("atspi_pages: %d pages checked" % len(PAGES))


if __name__ == "__main__":
    main()
