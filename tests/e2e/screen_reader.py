#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the running program, read through the desktop's own accessibility bus (AT-SPI),
as Orca reads it: the names of the sheet's controls, the hidden class number kept out, and a name-change event
for each score when "Roll" is pressed, so a screen reader hears the new values. ("Roll For Class" is left alone:
scores too low for any class open a modal box, which would hold up the press until someone closes it.)

Run by screen_reader.sh inside a private D-Bus session with the accessibility bus and the program running.
"""
import sys
import time

import pyatspi
from atspi_tree import descendants, find_application, showing
from gi.repository import GLib

failures = []


def fail(message):
    failures.append(message)
    print(f"screen-reader: FAIL: {message}", file=sys.stderr)


def application(name, timeout=20.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        app = find_application(name)
        if app is not None:
            return app
        time.sleep(0.2)
    return None


def window_named(app, name, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for index in range(app.childCount):
            window = app.getChildAtIndex(index)
            if window is not None and window.name == name and showing(window):
                return window
        time.sleep(0.2)
    return None


def find(window, role, name):
    for node in descendants(window):
        if node.getRole() == role and node.name == name:
            return node
    return None


def press(button):
    action = button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        fail(f"\"{button.name}\" offers no Press action, only {names}")
        return
    action.doAction(names.index("Press"))


def run_events(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def main():
    app = application("rollwright")
    if app is None:
        fail("the program never showed up on the accessibility bus")
        return 1

    title = window_named(app, "Rollwright 3.1")
    if title is None:
        fail("no \"Rollwright 3.1\" window on the bus")
        return 1
    if title.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the title window is a {title.getRoleName()}, not a frame")
    start = find(title, pyatspi.ROLE_PUSH_BUTTON, "Start")
    if start is None:
        fail("the title window has no \"Start\" button")
        return 1
    if start.description != "Opens the character sheet":
        fail(f"\"Start\" is described as \"{start.description}\"")
    press(start)

    sheet = window_named(app, "Rollwright 3.1 character sheet")
    if sheet is None:
        fail("\"Start\" showed no window named \"Rollwright 3.1 character sheet\"")
        return 1

    if sheet.getRole() != pyatspi.ROLE_FRAME:
        fail(f"the sheet is a {sheet.getRoleName()}, not a frame")
    expected = [
        (pyatspi.ROLE_TEXT, "Character name"), (pyatspi.ROLE_TEXT, "File name"), (pyatspi.ROLE_TEXT, "Level"),
        (pyatspi.ROLE_TEXT, "Age"), (pyatspi.ROLE_TEXT, "Sex"), (pyatspi.ROLE_TEXT, "Description"),
        (pyatspi.ROLE_TEXT, "Background"), (pyatspi.ROLE_LABEL, "Strength 0"), (pyatspi.ROLE_LABEL, "Charisma 0"),
        (pyatspi.ROLE_LABEL, "Race Human"), (pyatspi.ROLE_SCROLL_BAR, "Race Human"),
        (pyatspi.ROLE_LABEL, "Class not drawn yet"), (pyatspi.ROLE_LABEL, "Hit points not rolled yet"),
        (pyatspi.ROLE_LABEL, "Law and chaos alignment not chosen yet"),
        (pyatspi.ROLE_RADIO_BUTTON, "Lawful"), (pyatspi.ROLE_PUSH_BUTTON, "Roll For Class"),
    ]
    for role, name in expected:
        if find(sheet, role, name) is None:
            fail(f"the sheet has no {role} named \"{name}\"")

    # Every label a screen reader can reach says something; the class number (empty, then a digit) is not there.
    labels = [node for node in descendants(sheet) if node.getRole() == pyatspi.ROLE_LABEL]
    if any(not node.name.strip() for node in labels):
        fail("a label on the sheet has no name")

    heard = []

    def on_name_change(event):
        heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    press(find(sheet, pyatspi.ROLE_PUSH_BUTTON, "Roll"))
    run_events(1.5)
    scores = [name for name in heard if name.split(" ")[0] in
              ("Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma")]
    if len(set(name.split(" ")[0] for name in scores)) != 6:
        fail(f"after Roll the screen reader heard only these new names: {heard}")
    for name in scores:
        if not name.split(" ")[1].isdigit():
            fail(f"a score is announced as \"{name}\"")

    pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")

    # The class number lies hidden in the panel that holds the sheet's controls; it must not be among them.
    roll = find(sheet, pyatspi.ROLE_PUSH_BUTTON, "Roll")
    panel = roll.parent
    unseen = [panel.getChildAtIndex(i) for i in range(panel.childCount) if not showing(panel.getChildAtIndex(i))]
    if unseen:
        fail(f"the sheet's panel holds controls that cannot be seen: {[(n.getRoleName(), n.name) for n in unseen]}")
    digits = [node.name for node in descendants(sheet)
              if node.getRole() == pyatspi.ROLE_LABEL and node.name.strip().isdigit()]
    if digits:
        fail(f"labels announce bare numbers, with nothing to say what they are: {digits}")

    print(f"screen-reader: heard after Roll: {scores}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
