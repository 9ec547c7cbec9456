"""Driving the calculator under a headless sway, as a user would: wtype for keys, a virtual
pointer for clicks, sway's IPC to find the window, wl-paste and xclip for the clipboard.
The session is started by tests/scripts/with-sway.sh, which sets WAYLAND_DISPLAY, SWAYSOCK and,
with XWayland, DISPLAY."""

import json
import os
import subprocess
import time

import x11_session
from clipboard_readers import wl_paste_reader, xclip_reader
from waits import PATIENCE, run, wait_for
from window_facts import TITLE


# The virtual-pointer clicker of tests/tools, named by the test's command.
CLICK = os.environ.get("RISK_WAYLAND_CLICK", "")
# Qt on wayland, and on xcb where the session has XWayland.
PLATFORMS = ("wayland", "xcb") if os.environ.get("DISPLAY") else ("wayland",)


def windows():
    """Every client window sway shows, as its tree's nodes."""
    found = []

    def walk(node):
        if node.get("pid"):
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.loads(run("swaymsg", "-t", "get_tree").stdout))
    return found


def window_named(name):
    matching = [node for node in windows() if node.get("name") == name]
    return matching[0] if matching else None


def layout_size():
    """The extent of sway's layout: its one headless output."""
    output = json.loads(run("swaymsg", "-t", "get_outputs").stdout)[0]["rect"]
    return output["x"] + output["width"], output["y"] + output["height"]


class PlugInPointer:
    """A virtual pointer that stays on the seat while the tests run, as a mouse that is plugged
    in: every client has its pointer from its start, and a busy one misses no click for want
    of binding it."""

    def __init__(self):
        self.process = subprocess.Popen([CLICK, "--hold"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        if self.process.stdout.readline() != b"ready\n":
            self.close()
            raise AssertionError("the virtual pointer could not be made")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=PATIENCE)
        self.process.stdout.close()


class Calculator:
    """One run of the calculator on Qt's wayland or xcb (XWayland) platform, or on Qt's own
    choice for None."""

    def __init__(self, program, platform, env=None):
        platform = {"QT_QPA_PLATFORM": platform} if platform else {}
        self.process = subprocess.Popen(
            [program], env={**os.environ, **platform, **(env or {})},
            stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if not wait_for(lambda: (window_named(TITLE) or {}).get("focused")):
            self.close()
            raise AssertionError("the calculator's window never showed with the focus")
        if not self._comes_to_rest():
            self.close()
            raise AssertionError("the calculator's window never came to rest")
        self.node = window_named(TITLE)

    @staticmethod
    def _comes_to_rest(spell=0.3):
        """Waits until the window has its title bar and has stood where it is for a spell. sway
        shows a wayland client first without the bar (border "none") and adds it, moving the
        client area down, once Qt has asked for server-side decorations; a click placed before
        that misses by the bar's height."""
        last = {"place": None, "since": 0.0}

        def at_rest():
            node = window_named(TITLE)
            place = node and (node["border"], node["rect"], node["window_rect"])
            now = time.monotonic()
            if place != last["place"]:
                last.update(place=place, since=now)
            return bool(place) and place[0] != "none" and now - last["since"] >= spell

        return wait_for(at_rest)

    def client_origin(self):
        """The client area's top-left corner in sway's layout."""
        node = window_named(TITLE)
        return (node["rect"]["x"] + node["window_rect"]["x"],
                node["rect"]["y"] + node["window_rect"]["y"])

    def key(self, *keys):
        # The virtual keyboard must exist a moment before the first key, or the client that has
        # just bound it misses that key.
        arguments = []
        for key in keys:
            arguments += ["-k", key]
        run("wtype", "-s", "1200", *arguments)

    def click(self, x, y, to=None):
        """A click at (x, y) in window coordinates; with `to`, a drag from there to that point."""
        left, top = self.client_origin()
        width, height = layout_size()
        arguments = [left + x, top + y, width, height]
        if to:
            arguments += [left + to[0], top + to[1]]
        run(CLICK, *map(str, arguments))

    def close_frame(self):
        """What a click on the frame's close button asks of the window."""
        run("swaymsg", f"[con_id={self.node['id']}]", "kill")

    def starve_event_thread(self):
        """Pins the calculator to one CPU and leaves Qt's Wayland event thread (the first of its
        two) only the time that the main thread leaves spare, so that it wakes late."""
        pid = self.process.pid
        tasks = f"/proc/{pid}/task"

        def name(tid):
            with open(f"{tasks}/{tid}/comm") as comm:
                return comm.read().strip()

        threads = sorted(int(tid) for tid in os.listdir(tasks) if name(tid) == "WaylandEventThr")
        run("taskset", "-a", "-c", "-p", str(os.sched_getaffinity(pid).pop()), str(pid))
        run("chrt", "-i", "-p", "0", str(threads[0]))

    def wait(self):
        out, self.errors = self.process.communicate(timeout=PATIENCE)
        return self.process.returncode, out

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()


def hold_input():
    return PlugInPointer()


def readers():
    """wl-paste, and xclip where the session has XWayland. Both clipboards are our holders'
    own after a run on either platform: sway's bridge never makes the X11 holder the selection
    (it would list the names it translates the X11 targets to)."""
    return [wl_paste_reader()] + ([xclip_reader()] if os.environ.get("DISPLAY") else [])


def take_clipboard(text=b"someone else"):
    """Another client takes both clipboards, which ends any holder that served them; wl-copy
    serves from the background until replaced or the compositor ends."""
    subprocess.run(["wl-copy"], input=text, check=True, timeout=PATIENCE)
    if os.environ.get("DISPLAY"):
        x11_session.take_clipboard(text)
