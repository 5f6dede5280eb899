# SPDX-FileCopyrightText: 2026 The Rollwright developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Walking the accessibility tree, as the end-to-end scripts that read the program through AT-SPI all do."""
import pyatspi
from e2e_common import fail, wait_for


def find_application(name):
    """The application of that name (any letter case) on the accessibility bus, or None while it is not there."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name.lower() == name:
            return app
    return None


def wait_application():
    return wait_for("the program on the accessibility bus", lambda: find_application("rollwright"), 20.0)


def descendants(node):
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def shown_windows(app):
    windows = []
    for index in range(app.childCount):
        window = app.getChildAtIndex(index)
        if window is not None and showing(window):
            windows.append(window)
    return windows


def window_named(app, name):
    """The shown window of that name, or None."""
    return next((window for window in shown_windows(app) if window.name == name), None)


def wait_window(app, name):
    return wait_for(f"the window \"{name}\"", lambda: window_named(app, name))


def find_node(window, role, name):
    """The node of that role and name under the window, or None."""
    return next((node for node in descendants(window) if node.getRole() == role and node.name == name), None)


def find(window, role, name):
    """The node of that role and name under the window; fails without one."""
    node = find_node(window, role, name)
    if node is None:
        fail(f"\"{window.name}\" has no {pyatspi.Role(role).value_nick} named \"{name}\"")
    return node
