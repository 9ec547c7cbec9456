"""Driving the calculator under a headless KWin (KDE Plasma), as a user would: KWin's fake input
for keys and clicks, which goes through KWin's seat to Wayland and XWayland windows alike; KWin
scripts, loaded over D-Bus, to find the window and to close it; wl-paste and xclip for the
clipboard. The session is started by tests/scripts/with-kwin.sh, which sets WAYLAND_DISPLAY,
DISPLAY, DBUS_SESSION_BUS_ADDRESS and RISK_KWIN_LOG."""

import atexit
import functools
import itertools
import json
import os
import re
import subprocess
import tempfile
import time

import wayland_session
import x11_session
from clipboard_readers import wl_paste_reader, xclip_reader
from waits import PATIENCE, wait_for
# Another client taking both clipboards, as under sway: part of the session's interface.
from wayland_session import take_clipboard  # noqa: F401
from window_facts import TITLE

# The fake input tool of tests/tools, named by the test's command.
INPUT = os.environ.get("RISK_KWIN_INPUT", "")
PLATFORMS = (None, "xcb")  # Qt's own choice on Plasma (wayland), and XWayland
LEFT_BUTTON = 0x110
# xdotool's names that are not those of <linux/input-event-codes.h>.
KEY_ALIASES = {"Return": "ENTER", "Escape": "ESC", "Next": "PAGEDOWN", "Prior": "PAGEUP",
               "ctrl": "LEFTCTRL", "shift": "LEFTSHIFT", "alt": "LEFTALT", "super": "LEFTMETA"}
DRAG_STEPS = 10


def kwin_major():
    version = subprocess.run(["dpkg-query", "-W", "-f", "${Version}", "kwin-wayland"],
                             capture_output=True, text=True).stdout
    return int(version.split(":")[-1].split(".")[0])


# KWin 6's fake pointer does not reach a window of Qt 6.8's wayland platform (its keys do; the
# pointer reaches XWayland's windows): there the window takes no click.
POINTER_REACHES_WAYLAND = kwin_major() < 6
# KWin 6 refuses, now and then under load, an X11 read that comes in the few milliseconds around
# its bridge's taking CLIPBOARD for a new Wayland selection (on xcb, our Wayland holder's): 4 of 10
# runs of a reader polling through OK on two busy cores, one or two reads each, all within 50 ms
# of that change of owner. KWin 5.27 answers every one.
X11_READS_KEPT_AS_THE_BRIDGE_TAKES_OVER = kwin_major() < 6


def linux_key_codes():
    with open("/usr/include/linux/input-event-codes.h") as header:
        return {name: int(code, 0) for name, code in
                re.findall(r"#define KEY_(\w+)\s+(0x[0-9a-fA-F]+|\d+)\b", header.read())}


KEY_CODES = linux_key_codes()


def key_code(name):
    return KEY_CODES[KEY_ALIASES.get(name, name.upper())]


class FakeInput:
    """A fake input device on KWin's seat, kept for the whole run as a keyboard and a mouse that
    stay plugged in: a client that starts meanwhile binds them at its start."""

    def __init__(self):
        self.process = subprocess.Popen([INPUT], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if self.process.stdout.readline() != b"ready\n":
            self.close()
            raise AssertionError("KWin's fake input could not be had")

    def send(self, *commands):
        """Each command once KWin has taken the one before."""
        for command in commands:
            self.process.stdin.write(command.encode() + b"\n")
            self.process.stdin.flush()
            if self.process.stdout.readline() != b"done\n":
                raise AssertionError(f"KWin did not take {command!r}")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=PATIENCE)
        self.process.stdout.close()


@functools.cache
def device():
    """The one fake input device of the run, plugged in at its first use."""
    fake = FakeInput()
    atexit.register(fake.close)
    return fake


def hold_input():
    """The device stays until the run ends."""
    device()
    return None


def dbus(path, method, *arguments):
    """A call to KWin's D-Bus interface; the reply's literal text."""
    return wayland_session.run("dbus-send", "--session", "--print-reply=literal",
                               "--dest=org.kde.KWin", path, method, *arguments).stdout.decode()


_scripts = itertools.count()


def kwin_script(body):
    """Runs JavaScript in KWin; returns the text it gave to report(text). KWin prints a script's
    output to its standard error, which with-kwin.sh keeps in RISK_KWIN_LOG."""
    name = f"risk-{os.getpid()}-{next(_scripts)}"
    log = os.environ["RISK_KWIN_LOG"]
    start = os.path.getsize(log)
    marker = f"{name} "
    found = []

    def reported():
        with open(log, "rb") as lines:
            lines.seek(start)
            for line in lines.read().decode(errors="replace").splitlines():
                if marker in line:
                    found.append(line.partition(marker)[2])
        return bool(found)

    with tempfile.NamedTemporaryFile("w", suffix=".js") as script:
        # KWin 5.27 lists its windows with clientList(), KWin 6 with windowList().
        script.write(f"function report(text) {{ print({json.dumps(name)}, text); }}\n"
                     "function allWindows() { return workspace.windowList ? "
                     "workspace.windowList() : workspace.clientList(); }\n"
                     f"{body}\n")
        script.flush()
        number = dbus("/Scripting", "org.kde.kwin.Scripting.loadScript",
                      f"string:{script.name}", f"string:{name}").split()[-1]
        try:
            # The script's object: /N in KWin 5.27, /Scripting/ScriptN in KWin 6.
            try:
                dbus(f"/{number}", "org.kde.kwin.Script.run")
            except subprocess.CalledProcessError:
                dbus(f"/Scripting/Script{number}", "org.kde.kwin.Script.run")
            if not wait_for(reported):
                raise AssertionError("KWin did not run its script")
        finally:
            dbus("/Scripting", "org.kde.kwin.Scripting.unloadScript", f"string:{name}")
    return found[0]


def windows():
    """Every window KWin manages, each as its caption, whether it is focused (KWin's active
    window, which has the keyboard), the geometry of its frame and of its surface's buffer, and
    for an X11 window its id."""
    return json.loads(kwin_script("""
        report(JSON.stringify(allWindows().map(window => ({
            caption: window.caption, focused: window.active, frame: window.frameGeometry,
            buffer: window.bufferGeometry, x11: window.windowId || null}))));"""))


def window_named(name):
    matching = [window for window in windows() if window["caption"] == name]
    return matching[0] if matching else None


class Calculator(wayland_session.Calculator):
    """One run of the calculator on Qt's wayland or xcb (XWayland) platform, or on Qt's own
    choice for None; the program's process as under sway, its window found, driven and closed
    through KWin."""

    def __init__(self, program, platform, env=None):
        device()  # plugged in before the program starts
        environment = {**os.environ, **(env or {})}
        environment.pop("QT_QPA_PLATFORM", None)
        if platform:
            environment["QT_QPA_PLATFORM"] = platform
        self.takes_clicks = platform == "xcb" or POINTER_REACHES_WAYLAND
        self.process = subprocess.Popen([program], env=environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        if not self._comes_to_rest():
            self.close()
            raise AssertionError("the calculator's window never came to rest with the focus")

    @staticmethod
    def _comes_to_rest(spell=0.3):
        """Waits until the window has the focus and has stood where it is for a spell."""
        last = {"place": None, "since": 0.0}

        def at_rest():
            window = window_named(TITLE)
            place = window and window["focused"] and (window["frame"], window["buffer"])
            now = time.monotonic()
            if place != last["place"]:
                last.update(place=place, since=now)
            return bool(place) and now - last["since"] >= spell

        return wait_for(at_rest)

    def client_origin(self):
        """The client area's top-left corner in KWin's global coordinates: an X11 window's as the
        X server has it (KWin's scripts give only its frame's), a Wayland window's as its
        surface's, which Qt leaves to KWin to decorate."""
        window = window_named(TITLE)
        if window["x11"]:
            return x11_session.client_origin(str(window["x11"]))
        return window["buffer"]["x"], window["buffer"]["y"]

    def key(self, *keys):
        """Keys by xdotool's names, each pressed and released; "ctrl+a" holds ctrl for a."""
        commands = []
        for key in keys:
            codes = [key_code(part) for part in key.split("+")]
            commands += [f"key {code} 1" for code in codes]
            commands += [f"key {code} 0" for code in reversed(codes)]
        device().send(*commands)

    def click(self, x, y, to=None):
        """A click at (x, y) in window coordinates; with `to`, a drag from there to that point."""
        left, top = self.client_origin()
        end_x, end_y = to or (x, y)
        steps = [(x + (end_x - x) * step / DRAG_STEPS, y + (end_y - y) * step / DRAG_STEPS)
                 for step in range(1, DRAG_STEPS + 1)] if to else []
        device().send(f"move {left + x} {top + y}", f"button {LEFT_BUTTON} 1",
                      *(f"move {left + step_x} {top + step_y}" for step_x, step_y in steps),
                      f"button {LEFT_BUTTON} 0")

    def close_frame(self):
        """What a click on the frame's close button asks of the window."""
        kwin_script(f"""
            allWindows().filter(window => window.caption === {json.dumps(TITLE)})
                .forEach(window => window.closeWindow());
            report("closed");""")


def readers():
    """KWin's own selection, which data-control reads (wl-paste), and XWayland's CLIPBOARD. After
    a run on Qt's wayland KWin 5.27 leaves the Wayland selection to our Wayland holder; after one
    on xcb, and KWin 6 after either, KWin's bridge takes up the X11 holder's CLIPBOARD for it,
    under the names it translates the X11 targets to."""
    return [wl_paste_reader(exact_types=False), xclip_reader()]
