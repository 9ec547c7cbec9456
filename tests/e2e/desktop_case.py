"""What the test scripts that run on any desktop share: the session module a desktop's name
chooses, its input held for the whole script, and another program's text on the clipboard
around each test, so that what a test reads is its own run's. A script imports setUpModule and
tearDownModule from here, so that unittest finds them in its namespace."""

import importlib
import unittest

SESSIONS = {"x11": "x11_session", "sway": "wayland_session", "mutter": "mutter_session",
            "kwin": "kwin_session"}
desktop = None
held_input = None


def choose(name):
    """The session module of the desktop named x11, sway, mutter or kwin."""
    global desktop
    desktop = importlib.import_module(SESSIONS[name])
    return desktop


def setUpModule():
    global held_input
    held_input = desktop.hold_input()


def tearDownModule():
    if held_input:
        held_input.close()


class DesktopCase(unittest.TestCase):
    def setUp(self):
        desktop.take_clipboard(b"before")

    def tearDown(self):
        desktop.take_clipboard()
