"""Where the window first stands, centred on the 1280 x 1024 screen: under a window manager
(openbox, started and stopped here) its outer frame, as the manager tells its extents, mapped
where it stays; without one the client area.

    test_frame_place.py RISK     (under with-xvfb.sh on a 1280x1024 screen)
"""

import os
import re
import select
import subprocess
import sys
import tempfile
import unittest

from waits import PATIENCE, run, wait_for
from x11_session import Calculator

PROGRAM = sys.argv.pop(1)


def geometry(window):
    """Left, top, width and height of a window on the screen."""
    values = {}
    for line in run("xwininfo", "-id", window).stdout.decode().splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[key]) for key in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def outer_window(window):
    """The ancestor of a window that is a child of the root: its frame, under a manager."""
    while True:
        tree = run("xwininfo", "-tree", "-id", window).stdout.decode()
        root = next(line.split()[3] for line in tree.splitlines() if "Root window id:" in line)
        parent = next(line.split()[3] for line in tree.splitlines()
                      if "Parent window id:" in line)
        if parent == root:
            return window
        window = parent


def frame_extents(window):
    """Left, right, top and bottom border of the frame that the manager put round a window, as
    it tells them (_NET_FRAME_EXTENTS)."""
    def told():
        out = run("xprop", "-id", window, "_NET_FRAME_EXTENTS").stdout.decode()
        return re.findall(r"\d+", out.partition("=")[2]) or None
    if not wait_for(told):
        raise AssertionError("the manager never told the frame's extents")
    return tuple(int(value) for value in told())


def manager_running():
    """Whether the root names a check window that names itself: one that a manager that has
    ended left behind is gone."""
    def check(*window):
        out = subprocess.run(["xprop", *window, "_NET_SUPPORTING_WM_CHECK"],
                             capture_output=True).stdout.split()
        return out[-1] if b"id" in out else None
    named = check("-root")
    return named is not None and check("-id", named) == named


class RootWatch:
    """What the root's children go through, as xev reports it: per window, its moves and maps
    in order, ("configure", x, y) and ("map",)."""

    def __init__(self):
        # Lines one by one (stdbuf): xev's own buffer would hold them back.
        self.process = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure",
                                         "-event", "property"], stdout=subprocess.PIPE)
        self.out = b""

        # xev says nothing when it is ready: a property set on the root, again until xev tells
        # of it, shows that it listens.
        def listening():
            run("xprop", "-root", "-f", "_RISK_TEST_PROBE", "8s", "-set", "_RISK_TEST_PROBE", "1")
            if select.select([self.process.stdout], [], [], 0.2)[0]:
                self.out += os.read(self.process.stdout.fileno(), 65536)
            return b"PropertyNotify" in self.out

        if not wait_for(listening, step=0):
            raise AssertionError("xev never told of the root's property")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()

    def events(self):
        self.process.terminate()
        lines = (self.out + self.process.communicate(timeout=PATIENCE)[0]).decode().splitlines()
        found = {}
        for kind, detail in zip(lines, lines[1:]):
            if not kind.startswith(("ConfigureNotify", "MapNotify")):
                continue
            window, x, y = re.search(r"window (0x[0-9a-f]+)(?:, \((-?\d+),(-?\d+)\))?",
                                     detail).groups()
            found.setdefault(window, []).append(
                ("map",) if kind.startswith("MapNotify") else ("configure", int(x), int(y)))
        return found


class FirstPlace(unittest.TestCase):
    def start(self):
        calculator = Calculator(PROGRAM)
        self.addCleanup(calculator.close)
        return calculator

    def test_without_a_window_manager_the_client_area_is_centred(self):
        calculator = self.start()
        self.assertEqual(geometry(calculator.window), (244, 225, 792, 573))

    def test_under_a_window_manager_the_frame_is_centred(self):
        home = tempfile.TemporaryDirectory()  # openbox keeps its own files there
        self.addCleanup(home.cleanup)
        manager = subprocess.Popen(["openbox", "--sm-disable"], env={**os.environ,
                                   "HOME": home.name}, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.addCleanup(manager.wait, timeout=PATIENCE)
        self.addCleanup(manager.terminate)
        self.assertTrue(wait_for(manager_running), "openbox did not start")
        watch = RootWatch()
        self.addCleanup(watch.close)
        calculator = self.start()
        frame = outer_window(calculator.window)
        # The frame's borders as openbox reports them; their sizes follow its theme and the
        # font of its title bar.
        left, right, top, bottom = frame_extents(calculator.window)
        width, height = 792 + left + right, 573 + top + bottom
        x, y = (1280 - width) // 2, (1024 - height) // 2
        self.assertEqual(geometry(frame), (x, y, width, height))
        self.assertEqual(geometry(calculator.window), (x + left, y + top, 792, 573))
        # The first picture is in that place: the frame is there when it is mapped and stays.
        events = watch.events()[f"0x{int(frame, 16):x}"]
        mapped = events.index(("map",))
        self.assertEqual([event for event in events[:mapped] if event[0] == "configure"][-1],
                         ("configure", x, y))
        self.assertEqual([event for event in events[mapped:] if event[0] == "configure"
                          and event[1:] != (x, y)], [])


if __name__ == "__main__":
    unittest.main()
