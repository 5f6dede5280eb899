#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the program as a native Wayland client on a private headless Weston, the way assistive technology does:
every press, option and keystroke goes through the desktop's accessibility bus (AT-SPI actions and editable-text
calls), since Weston takes no input from outside. It makes and saves a whole character in the files that
wayland.sh then checks line by line, opens every kind of message box, and ends with Exit.

What only the compositor knows is read from Weston itself: its scene graph (where each window is), its protocol
log (which window a box belongs to, which windows are fixed in size) and its screenshots, kept in ARTIFACT_DIR.

Run by wayland.sh inside a private D-Bus session with the accessibility bus, with WAYLAND_DISPLAY naming the
private Weston. Usage: wayland.py PROGRAM WORK_DIR ARTIFACT_DIR
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import time
import zlib

import pyatspi
from atspi_tree import descendants, find, wait_application, wait_window, window_named
from e2e_common import begin, fail, log, px, run, wait_for
from gi.repository import GLib

TITLE = "Rollwright 3.1"
SHEET = "Rollwright 3.1 character sheet"
NAMEGEN = "Name Generator 1.0"
HERO = "Aldric Stormborn"

# Layouts are drawn up in twips; the client areas in pixels at 96 dpi.
TITLE_CLIENT = (px(7200), px(1995))
SHEET_CLIENT = (px(7110), px(7500))  # and the menu bar above
NAMEGEN_CLIENT = (px(3825), px(3285))


# ---- The program ------------------------------------------------------------------------------------------------
program = None


def check_running():
    if program is not None and program.poll() is not None:
        fail(f"the program ended unexpectedly with status {program.returncode}")


# ---- The accessibility bus --------------------------------------------------------------------------------------
def wait_window_gone(app, name):
    wait_for(f"the window \"{name}\" to go", lambda: window_named(app, name) is None)


def act(node, action_name, answers=True):
    """Performs the action. A menu entry acts before it answers, so one that opens a modal box, or ends the
    program, answers only once the box is closed, or never: ANSWERS=False waits for no answer."""
    action = node.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if action_name not in names:
        fail(f"\"{node.name}\" offers no {action_name} action, only {names}")
    try:
        action.doAction(names.index(action_name))
    except GLib.GError as error:
        if answers or "Did not receive a reply" not in str(error):
            raise


def press(window, name):
    act(find(window, pyatspi.ROLE_PUSH_BUTTON, name), "Press")


def menu(window, name, answers=True):
    act(find(window, pyatspi.ROLE_MENU_ITEM, name), "Press", answers)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def type_into(node, text):
    """Replaces the box's text as an on-screen keyboard or a dictation tool does: delete, then insert."""
    editable = node.queryEditableText()
    old = editable.characterCount
    if old and not editable.deleteText(0, old):
        fail(f"the \"{node.name}\" box refused to delete its text")
    if not editable.insertText(0, text, len(text)):
        fail(f"the \"{node.name}\" box refused the text \"{text}\"")
    if text_of(node) != text:
        fail(f"the \"{node.name}\" box holds \"{text_of(node)}\" after typing \"{text}\"")


# ---- Weston: scene graph, protocol log, screenshots -------------------------------------------------------------
def scene_graph():
    """The output's rectangle, the bottom of the desktop's panel (0 without one) and the program's top-level views,
    {title: [(x1, y1, x2, y2), ...]}."""
    out = subprocess.run(["weston-debug", "scene-graph"], capture_output=True, text=True, timeout=10).stdout
    output, panel_bottom, views = None, 0, {}
    lines = out.splitlines()
    for index, line in enumerate(lines):
        position = re.search(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)", line)
        if not position:
            continue
        rect = tuple(int(value) for value in position.groups())
        owner = lines[index - 1]
        if owner.startswith("Output ") and output is None:
            output = rect
        if ", panel for output" in owner:
            panel_bottom = max(panel_bottom, rect[3])
        match = re.search(r"role xdg_toplevel, PID (\d+), .*top-level window '(.*)' of ", owner)
        if match and program is not None and int(match.group(1)) == program.pid:
            views.setdefault(match.group(2), []).append(rect)
    if output is None:
        fail("Weston's scene graph shows no output")
    return output, panel_bottom, views


def view_of(title, views):
    rects = views.get(title, [])
    if len(rects) != 1:
        fail(f"Weston shows {len(rects)} windows titled \"{title}\", expected one")
    return rects[0]


def expect_on_output(title):
    """The window lies wholly on the output, its title bar below the desktop's panel, where the player reaches it."""
    output, panel_bottom, views = scene_graph()
    x1, y1, x2, y2 = view_of(title, views)
    if x1 < output[0] or y1 < max(output[1], panel_bottom) or x2 > output[2] or y2 > output[3]:
        fail(f"\"{title}\" lies at ({x1}, {y1}) to ({x2}, {y2}), not wholly on the output {output} below the "
             f"panel ({panel_bottom} pixels)")
    return x1, y1, x2, y2


class ProtocolLog:
    """Weston's dump of the program's Wayland requests: each live xdg_toplevel's title, parent and size limits."""

    def __init__(self, path):
        self.path = path

    def toplevels(self):
        with open(self.path, encoding="utf-8", errors="replace") as log_file:
            lines = log_file.read().splitlines()
        # The program is the client that names itself rollwright.
        clients = {m.group(1) for m in (re.search(r"client (0x[0-9a-f]+) rq xdg_toplevel@\d+\.set_app_id\(\"rollwright\"\)",
                                                  line) for line in lines) if m}
        live = {}
        for line in lines:
            match = re.search(r"client (0x[0-9a-f]+) rq (\w+)@(\d+)\.(\w+)\((.*)\)$", line)
            if not match or match.group(1) not in clients:
                continue
            _, interface, object_id, request, arguments = match.groups()
            if interface == "xdg_surface" and request == "get_toplevel":
                new = re.search(r"xdg_toplevel@(\d+)", arguments)
                live[new.group(1)] = {"title": None, "parent": None, "min": None, "max": None}
            elif interface == "xdg_toplevel" and object_id in live:
                toplevel = live[object_id]
                if request == "destroy":
                    del live[object_id]
                elif request == "set_title":
                    toplevel["title"] = arguments.strip('"')
                elif request == "set_parent":
                    parent = re.search(r"xdg_toplevel@(\d+)", arguments)
                    toplevel["parent"] = parent.group(1) if parent else None
                elif request in ("set_min_size", "set_max_size"):
                    toplevel[request[4:7]] = tuple(int(value) for value in arguments.split(","))
        return live

    def toplevel(self, title, client=None):
        """The one live toplevel with this title (and, where given, a minimum size that holds this client area with
        a menu bar and a title bar, which tells the title window and the sheet apart): its id and its record."""
        def holds(size):
            return client[0] <= size[0] < client[0] + 12 and client[1] <= size[1] < client[1] + 80

        found = [(key, record) for key, record in self.toplevels().items() if record["title"] == title and
                 (client is None or holds(record["min"] or (0, 0)))]
        if len(found) != 1:
            fail(f"the protocol log holds {len(found)} live windows titled \"{title}\", expected one")
        return found[0]


def screenshot(name, artifacts, scratch):
    """Weston's own picture of its output, as weston-screenshooter saves it."""
    shots = os.path.join(scratch, "shots")
    os.makedirs(shots, exist_ok=True)
    for old in os.listdir(shots):
        os.remove(os.path.join(shots, old))
    result = subprocess.run(["weston-screenshooter"], cwd=shots, capture_output=True, text=True, timeout=20)
    taken = [file for file in os.listdir(shots) if file.endswith(".png")]
    if result.returncode != 0 or len(taken) != 1:
        fail(f"weston-screenshooter took no picture for {name}: {result.stderr.strip()}")
    target = os.path.join(artifacts, f"{name}.png")
    shutil.move(os.path.join(shots, taken[0]), target)
    return target


def read_png(path, last_row):
    """Rows 0 to last_row of an 8-bit RGB or RGBA PNG, as weston-screenshooter writes them, as lists of (r, g, b)."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} is not a PNG")
    position, idat = 8, b""
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunk = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        position += 12 + length
    if depth != 8 or colour not in (2, 6) or interlace:
        fail(f"{path}: unexpected PNG format (depth {depth}, colour type {colour}, interlace {interlace})")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(min(height, last_row + 1)):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                nearest = min((abs(estimate - left), 0, left), (abs(estimate - up), 1, up),
                              (abs(estimate - corner), 2, corner))[2]
                line[x] = (line[x] + nearest) & 0xFF
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


def differs(colour, other):
    return sum(abs(a - b) for a, b in zip(colour, other)) > 60


def title_bar_buttons(png, rect):
    """Whether a title bar drawn by the program shows anything between its title and its close box, where Qt's own
    decoration draws its minimize and maximize buttons: the strip 29 to 74 pixels in from the window's right edge."""
    x1, y1, x2, _ = rect
    rows = read_png(png, y1 + 24)
    background = rows[y1 + 15][x1 + 40]
    return any(differs(rows[y][x], background) for y in range(y1 + 6, y1 + 25) for x in range(x2 - 74, x2 - 28))


# ---- The run ----------------------------------------------------------------------------------------------------
class Run:
    def __init__(self, program_path, workdir, artifacts, scratch):
        self.program_path = program_path
        self.workdir = workdir
        self.artifacts = artifacts
        self.scratch = scratch
        self.protocol = ProtocolLog(os.path.join(scratch, "protocol.log"))
        self.app = None

    def shot(self, name):
        time.sleep(0.3)  # let the last frame reach the compositor
        return screenshot(name, self.artifacts, self.scratch)

    def file(self, name):
        return os.path.join(self.workdir, name)

    def wait_file(self, name, lines):
        def complete():
            path = self.file(name)
            if not os.path.exists(path):
                return False
            with open(path, "rb") as saved:
                return saved.read().count(b"\n") >= lines
        wait_for(name, complete)

    # -- Windows and boxes as Weston sees them --

    def expect_window(self, title, fixed, client):
        """The window is mapped wholly on the output, and its size limits say whether the player can resize it:
        a fixed window's minimum and maximum are one size, its client area and any title bar the program draws."""
        key, record = self.protocol.toplevel(title, client if fixed else None)
        low = record["min"] or (0, 0)
        if fixed and (record["min"] != record["max"] or low[0] < client[0] or low[1] < client[1]):
            fail(f"\"{title}\" is not fixed at a size that holds its client area {client}: minimum "
                 f"{record['min']}, maximum {record['max']}")
        # A limit of 0 is none at all.
        if not fixed and record["min"] == record["max"] and record["min"] != (0, 0):
            fail(f"\"{title}\" cannot be resized: minimum and maximum are both {record['min']}")
        return record, expect_on_output(title)

    def box(self, title, owner_title, owner_client, button, picture):
        """A message box: shown on the output, tied to the window that opened it (the compositor places it over
        that window), kept in a picture, then answered with BUTTON."""
        box = wait_window(self.app, title)
        owner_key, _ = self.protocol.toplevel(owner_title, owner_client)
        key, record = wait_for(f"the protocol log to show \"{title}\"",
                               lambda: next(((k, r) for k, r in self.protocol.toplevels().items()
                                             if r["title"] == title), None))
        if record["parent"] != owner_key:
            fail(f"the \"{title}\" box is not tied to its window \"{owner_title}\" (parent {record['parent']}, "
                 f"window {owner_key}): the compositor cannot place it over that window")
        expect_on_output(title)
        self.shot(picture)
        press(box, button)
        wait_window_gone(self.app, title)
        log(f"\"{title}\" box: on the output, tied to \"{owner_title}\"; answered {button}")

    # -- The play --

    def start(self):
        global program
        env = dict(os.environ)
        for name in ("DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                     "QT_FONT_DPI", "QT_WAYLAND_DECORATION", "QT_WAYLAND_DISABLE_WINDOWDECORATION"):
            env.pop(name, None)
        # Wayland only: with no X display there is nothing to fall back to.
        env.update(QT_QPA_PLATFORM="wayland", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.proto_dump = subprocess.Popen(["weston-debug", "proto", "-o", self.protocol.path])
        wait_for("Weston's protocol log", lambda: os.path.exists(self.protocol.path))
        with open(os.path.join(self.artifacts, "program.log"), "w") as program_log:
            program = subprocess.Popen([self.program_path], cwd=self.workdir, env=env, stdout=program_log,
                                       stderr=subprocess.STDOUT)
        self.app = wait_application()

    def title_window(self):
        title = wait_window(self.app, TITLE)
        record, rect = self.expect_window(TITLE, True, TITLE_CLIENT)
        picture = self.shot("title")
        if title_bar_buttons(picture, rect):
            fail("the title window's title bar shows buttons beside its close box (title.png)")
        log(f"title window at {rect[:2]}, fixed at {record['min']}, close box only")
        press(title, "About")
        self.box("About", TITLE, TITLE_CLIENT, "OK", "title-about")
        press(title, "Go to Mossgrove's Webpage")
        self.box("Go to Mossgrove's Forgotten Realms", TITLE, TITLE_CLIENT, "No", "webpage-question")
        self.box("Webpage address", TITLE, TITLE_CLIENT, "OK", "webpage-address")
        return title

    def open_sheet(self, title):
        press(title, "Start")
        sheet = wait_window(self.app, SHEET)
        wait_window_gone(self.app, TITLE)
        views = scene_graph()[2]
        if len(views.get(TITLE, [])) != 1:
            fail(f"after Start Weston shows {len(views.get(TITLE, []))} windows titled \"{TITLE}\": the title "
                 "window did not go, or the sheet did not come")
        return sheet

    def roll_until_a_class(self, sheet):
        """Roll, save the rolled scores, choose Dwarf, draw a class; again if the scores allow none."""
        for attempt in range(1, 7):
            press(sheet, "Roll")
            type_into(find(sheet, pyatspi.ROLE_TEXT, "File name"), "rolled.txt")
            press(sheet, "Save")
            self.wait_file("rolled.txt", 22)
            # Race 1 (Human) three down to 4 (Halfling), one up to 3 (Dwarf), by the scroller's own arrows; on a
            # re-roll one up and one down, since the adjustment shows only when the scroller moves.
            race = find(sheet, pyatspi.ROLE_SCROLL_BAR, find_race_name(sheet))
            for step in (["Increase"] * 3 + ["Decrease"]) if attempt == 1 else ["Decrease", "Increase"]:
                act(race, step)
                time.sleep(0.1)
            if race.queryValue().currentValue != 3:
                fail(f"the race scroller stands at {race.queryValue().currentValue}, not 3 (Dwarf)")
            type_into(find(sheet, pyatspi.ROLE_TEXT, "File name"), "drawn.txt")
            press(sheet, "Roll For Class")
            outcome = wait_for("a class or the Low Scores box",
                               lambda: "box" if window_named(self.app, "Low Scores") else
                               ("class" if find_class(sheet) else None))
            if outcome == "class":
                press(sheet, "Save")
                self.wait_file("drawn.txt", 22)
                return
            log(f"scores too low for a class (attempt {attempt}): answering \"Low Scores\" and rolling again")
            self.box("Low Scores", TITLE, SHEET_CLIENT, "OK", "low-scores")
            os.remove(self.file("rolled.txt"))
        fail("six rolls in a row were too low for any class")

    def finish_character(self, sheet):
        press(sheet, "Roll For HP")
        wait_for("hit points", lambda: not any(node.name == "Hit points 0" for node in descendants(sheet)))
        for option in ("Lawful", "Chaotic"):
            act(find(sheet, pyatspi.ROLE_RADIO_BUTTON, option), "Toggle")
            time.sleep(0.1)
        frame2 = find(sheet, pyatspi.ROLE_PANEL, "Good and evil alignment")
        act(find(frame2, pyatspi.ROLE_RADIO_BUTTON, "Neutral"), "Toggle")
        wait_for("the alignment", lambda: any(node.name.endswith("Neutral") and node.getRole() == pyatspi.ROLE_LABEL
                                              for node in descendants(sheet)))
        # The file name follows the typed name.
        type_into(find(sheet, pyatspi.ROLE_TEXT, "Character name"), HERO)
        file_name = text_of(find(sheet, pyatspi.ROLE_TEXT, "File name"))
        if file_name != f"{HERO}.txt":
            fail(f"after typing the name the file-name box reads \"{file_name}\"")
        press(sheet, "Save")
        self.wait_file(f"{HERO}.txt", 22)
        press(sheet, "Max")
        time.sleep(0.2)
        type_into(find(sheet, pyatspi.ROLE_TEXT, "File name"), "hero-menu.txt")
        menu(sheet, "Save")
        self.wait_file("hero-menu.txt", 20)
        check_running()
        record, rect = self.expect_window(TITLE, True, SHEET_CLIENT)
        picture = self.shot("sheet")
        if title_bar_buttons(picture, rect):
            fail("the sheet's title bar shows buttons beside its close box (sheet.png)")
        log(f"sheet at {rect[:2]}, fixed at {record['min']}, close box only; saved \"{HERO}.txt\" and "
            "hero-menu.txt")

    def name_generator(self, sheet):
        press(sheet, "Random Name")
        namegen = wait_window(self.app, NAMEGEN)
        _, rect = self.expect_window(NAMEGEN, False, NAMEGEN_CLIENT)
        box = find(namegen, pyatspi.ROLE_TEXT, "Generated name")
        if text_of(box) != "Mossgrove":
            fail(f"the name generator opened with \"{text_of(box)}\", expected \"Mossgrove\"")
        press(namegen, "Random Name Gen")
        drawn = wait_for("a drawn name", lambda: text_of(box) if text_of(box) != "Mossgrove" else None)
        # Stored names: one or two blanks, letters, blanks, apostrophes and hyphens, 6 to 20 characters in all.
        if not re.fullmatch(r" [ A-Za-z'-]*", drawn) or not 6 <= len(drawn) <= 20:
            fail(f"Random Name Gen showed \"{drawn}\", not a stored name")
        picture = self.shot("namegen")
        if not title_bar_buttons(picture, rect):
            fail("the name generator, which the player can resize, shows no minimize and maximize buttons")
        log(f"name generator at {rect[:2]}, resizable, drew \"{drawn}\"")
        press(namegen, "Close NameGen")
        wait_window_gone(self.app, NAMEGEN)
        if NAMEGEN in scene_graph()[2]:
            fail("Close NameGen left the name generator on the screen")

    def main_menu_and_back(self, sheet):
        menu(sheet, "Main Menu")
        title = wait_window(self.app, TITLE)
        wait_window_gone(self.app, SHEET)
        self.expect_window(TITLE, True, TITLE_CLIENT)
        sheet = self.open_sheet(title)
        os.rename(self.file("hero-menu.txt"), self.file("hero-menu-before.txt"))
        menu(sheet, "Save")
        self.wait_file("hero-menu.txt", 20)
        os.rename(self.file("hero-menu.txt"), self.file("hero-menu-again.txt"))
        press(sheet, "Save")
        self.wait_file("hero-menu.txt", 22)
        log("Main Menu and Start: back on the sheet, saved again")
        return sheet

    def sheet_boxes(self, sheet):
        """The sheet's other boxes, after the character is saved: About, a save that fails, a level that is not
        a number."""
        menu(sheet, "About", answers=False)
        self.box("About", TITLE, SHEET_CLIENT, "OK", "sheet-about")
        type_into(find(sheet, pyatspi.ROLE_TEXT, "File name"), "no-such-folder/hero.txt")
        press(sheet, "Save")
        self.box("Save", TITLE, SHEET_CLIENT, "OK", "save-failed")
        type_into(find(sheet, pyatspi.ROLE_TEXT, "Level"), "high")
        press(sheet, "Roll For HP")
        self.box("Level", TITLE, SHEET_CLIENT, "OK", "level-not-a-number")

    def exit(self, sheet):
        menu(sheet, "Exit", answers=False)
        try:
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("the program is still running 10 s after File > Exit")
        if status != 0:
            fail(f"the program exited with status {status} after File > Exit")
        log("File > Exit ended the program with status 0")

    def play(self):
        self.start()
        title = self.title_window()
        sheet = self.open_sheet(title)
        self.roll_until_a_class(sheet)
        self.finish_character(sheet)
        self.name_generator(sheet)
        sheet = self.main_menu_and_back(sheet)
        self.sheet_boxes(sheet)
        self.exit(sheet)

    def stop(self):
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        if getattr(self, "proto_dump", None) is not None:
            self.proto_dump.terminate()
            self.proto_dump.wait()


def find_race_name(sheet):
    node = next((node for node in descendants(sheet) if node.getRole() == pyatspi.ROLE_SCROLL_BAR and
                 node.name.startswith("Race ")), None)
    if node is None:
        fail("the sheet has no race scroller")
    return node.name


def find_class(sheet):
    return next((node.name for node in descendants(sheet) if node.getRole() == pyatspi.ROLE_LABEL and
                 node.name.startswith("Class ") and node.name != "Class not drawn yet"), None)


def main():
    program_path, workdir, artifacts, scratch = sys.argv[1:5]
    begin("wayland", check_running)
    session = Run(program_path, workdir, artifacts, scratch)

    def show_failure():
        session.shot("failure")
        log(f"screenshot: {os.path.join(artifacts, 'failure.png')}")

    try:
        return run(session.play, show_failure)
    finally:
        session.stop()


if __name__ == "__main__":
    sys.exit(main())
