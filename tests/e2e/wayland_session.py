"""Driving the calculator under a headless sway, as a user would: a virtual keyboard for keys
and a virtual pointer for clicks, both plugged in for the whole run, sway's IPC to find the
window, wl-paste and xclip for the clipboard.
The session is started by tests/scripts/with-sway.sh, which sets WAYLAND_DISPLAY, SWAYSOCK and,
with XWayland, DISPLAY."""

import json
import os
import select
import subprocess
import time

import x11_session
from clipboard_readers import wl_paste_reader, xclip_reader
from waits import PATIENCE, run, wait_for
from window_facts import TITLE


# The virtual pointer and the virtual keyboard of tests/tools, named by the test's command.
CLICK = os.environ.get("RISK_WAYLAND_CLICK", "")
KEYS = os.environ.get("RISK_WAYLAND_KEYS", "")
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


def _answer(process):
    """A held device's next line; b"" when it gives none within the suite's patience."""
    readable, _, _ = select.select([process.stdout], [], [], PATIENCE)
    return process.stdout.readline() if readable else b""


def _plug_in(command, device):
    process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    if _answer(process) != b"ready\n":
        _unplug(process)
        raise AssertionError(f"{device} could not be made")
    return process


def _unplug(process):
    process.stdin.close()
    process.wait(timeout=PATIENCE)
    process.stdout.close()


class PlugInInput:
    """A virtual pointer and a virtual keyboard that stay on the seat while the tests run, as a
    mouse and a keyboard that are plugged in: every client has them from its start, so that a
    busy one misses no click for want of binding its pointer, and none misses a first key as a
    client does that binds a keyboard made just before it."""

    held = None  # the input of the run, which Calculator.key types on

    def __init__(self):
        self.pointer = _plug_in([CLICK, "--hold"], "the virtual pointer")
        try:
            self.keyboard = _plug_in([KEYS], "the virtual keyboard")
        except BaseException:
            _unplug(self.pointer)
            raise
        PlugInInput.held = self

    def type(self, *chords):
        """Each chord ("Down", "ctrl+a") pressed and released; returns once sway has them."""
        self.keyboard.stdin.write(" ".join(chords).encode() + b"\n")
        self.keyboard.stdin.flush()
        if _answer(self.keyboard) != b"done\n":
            raise AssertionError(f"sway did not take the keys {chords}")

    def close(self):
        PlugInInput.held = None
        _unplug(self.keyboard)
        _unplug(self.pointer)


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
        """Keys by their keysym names, "ctrl+a" holding ctrl for a, on the keyboard held for the
        run: the window has the focus, so the calculator, started after it, has bound it."""
        if PlugInInput.held is None:
            raise AssertionError("keys need the input held for the run: hold_input()")
        PlugInInput.held.type(*keys)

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
    return PlugInInput()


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
