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

import pyatspi
from atspi_tree import descendants, find, find_node, showing, wait_application, wait_window
from e2e_common import begin, log, note_failure, run
from gi.repository import GLib


def press(button):
    action = button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        note_failure(f"\"{button.name}\" offers no Press action, only {names}")
        return
    action.doAction(names.index("Press"))


def run_events(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def play():
    app = wait_application()
    title = wait_window(app, "Rollwright 3.1")
    if title.getRole() != pyatspi.ROLE_FRAME:
        note_failure(f"the title window is a {title.getRoleName()}, not a frame")
    start = find(title, pyatspi.ROLE_PUSH_BUTTON, "Start")
    if start.description != "Opens the character sheet":
        note_failure(f"\"Start\" is described as \"{start.description}\"")
    press(start)

    sheet = wait_window(app, "Rollwright 3.1 character sheet")
    if sheet.getRole() != pyatspi.ROLE_FRAME:
        note_failure(f"the sheet is a {sheet.getRoleName()}, not a frame")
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
        if find_node(sheet, role, name) is None:
            note_failure(f"the sheet has no {role} named \"{name}\"")

    # Every label a screen reader can reach says something; the class number (empty, then a digit) is not there.
    labels = [node for node in descendants(sheet) if node.getRole() == pyatspi.ROLE_LABEL]
    if any(not node.name.strip() for node in labels):
        note_failure("a label on the sheet has no name")

    heard = []

    def on_name_change(event):
        heard.append(event.source.name)

    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    press(find(sheet, pyatspi.ROLE_PUSH_BUTTON, "Roll"))
    run_events(1.5)
    scores = [name for name in heard if name.split(" ")[0] in
              ("Strength", "Dexterity", "Constitution", "Intelligence", "Wisdom", "Charisma")]
    if len(set(name.split(" ")[0] for name in scores)) != 6:
        note_failure(f"after Roll the screen reader heard only these new names: {heard}")
    for name in scores:
        if not name.split(" ")[1].isdigit():
            note_failure(f"a score is announced as \"{name}\"")

    pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")

    # The class number lies hidden in the panel that holds the sheet's controls; it must not be among them.
    roll = find(sheet, pyatspi.ROLE_PUSH_BUTTON, "Roll")
    panel = roll.parent
    unseen = [panel.getChildAtIndex(i) for i in range(panel.childCount) if not showing(panel.getChildAtIndex(i))]
    if unseen:
        note_failure("the sheet's panel holds controls that cannot be seen: "
                     f"{[(node.getRoleName(), node.name) for node in unseen]}")
    digits = [node.name for node in descendants(sheet)
              if node.getRole() == pyatspi.ROLE_LABEL and node.name.strip().isdigit()]
    if digits:
        note_failure(f"labels announce bare numbers, with nothing to say what they are: {digits}")

    log(f"heard after Roll: {scores}")


if __name__ == "__main__":
    begin("screen-reader")
    sys.exit(run(play))
