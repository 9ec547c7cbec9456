"""Driving the calculator under a headless mutter, GNOME's compositor, as a user would: keys and
the pointer through mutter's own remote-desktop API, the window found from what mutter reports
of its focus and placement (its log, RISK_MUTTER_LOG), and three readers of the clipboard: xclip
through XWayland, wl-paste, and mutter's own selection, which is what a GNOME application pastes.
The session is started by tests/scripts/with-mutter.sh, which runs the test as mutter's session
program."""

import os
import re
import select
import subprocess
import time

import dbus

import wayland_session
import x11_session
from clipboard_readers import Reader, wl_paste_reader, xclip_reader
from waits import PATIENCE, wait_for
from window_facts import CLIENT_SIZE, TITLE

PLATFORMS = (None, "xcb")  # Qt's own choice on GNOME (wayland), and XWayland
BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "Up": 0xff52, "Down": 0xff54,
           "Home": 0xff50, "End": 0xff57, "Prior": 0xff55, "Next": 0xff56, "space": 0x20,
           "Shift_L": 0xffe1, "Alt_L": 0xffe9, "F4": 0xffc1}
LEFT_BUTTON = 0x110  # BTN_LEFT
# mutter 48's virtual pointer does not reach a window of Qt 6.8's wayland platform (its keys
# do; the pointer reaches XWayland's windows): there the window takes no click.
POINTER_REACHES_WAYLAND = int(subprocess.run(["mutter", "--version"], capture_output=True,
                                             text=True).stdout.split()[1].split(".")[0]) < 48
GNOME_TEXT = "text/plain;charset=utf-8"  # what GNOME's applications paste
FOCUS = re.compile(r"FOCUS: \* Focus --> (\S+)")
# A frame of a client reaching mutter, then mutter painting its stage.
FRAME = "WAYLAND: [wl-shm] wl_buffer"
STAGE_PAINT = "BACKEND: Unclipped stage paint"
# mutter 43 names a window "W1", mutter 48 "W1 (its title)"; 43 gives a size as "+W,H", 48 as
# "WxH".
CONSTRAINING = re.compile(r"GEOMETRY: Constraining (\S+) (?:\(.*\) )?in ")
PLACED = re.compile(r"GEOMETRY: info->current is (-?\d+),(-?\d+) \+?(\d+)[,x](\d+) after "
                    r"constrain_partially_onscreen")


class RemoteDesktop:
    """One remote-desktop session for the whole run: mutter's virtual keyboard and pointer, and
    its clipboard. mutter ends the session when this process's bus connection closes."""

    def __init__(self):
        bus = dbus.SessionBus()
        manager = dbus.Interface(bus.get_object(BUS_NAME, "/org/gnome/Mutter/RemoteDesktop"),
                                 BUS_NAME)
        self.session = dbus.Interface(bus.get_object(BUS_NAME, manager.CreateSession()),
                                      BUS_NAME + ".Session")
        self.session.Start()
        self.session.EnableClipboard(dbus.Dictionary({}, signature="sv"))
        # mutter makes each virtual device at its first event, and that event can be lost (the
        # first key while mutter hands its keymap to XWayland): one harmless event of each.
        self.tap("Shift_L")
        self.session.NotifyPointerMotionRelative(-100000.0, -100000.0)

    def tap(self, *names):
        for name in names:
            self.session.NotifyKeyboardKeysym(KEYSYMS[name], True)
            self.session.NotifyKeyboardKeysym(KEYSYMS[name], False)

    def chord(self, modifier, name):
        self.session.NotifyKeyboardKeysym(KEYSYMS[modifier], True)
        self.tap(name)
        self.session.NotifyKeyboardKeysym(KEYSYMS[modifier], False)

    def click_at(self, x, y):
        """A left click at (x, y) on the monitor. mutter keeps the pointer on the monitor and
        moves a virtual one without acceleration: to the corner first, then by the distance."""
        self.session.NotifyPointerMotionRelative(-100000.0, -100000.0)
        self.session.NotifyPointerMotionRelative(float(x), float(y))
        self.session.NotifyPointerButton(LEFT_BUTTON, True)
        self.session.NotifyPointerButton(LEFT_BUTTON, False)

    def selection(self, mime, timeout=PATIENCE):
        """What mutter's own selection holds in the MIME type; None when it has no such type, or
        when it has not given all of it in time."""
        reply = {}

        def read_accepted():
            # mutter takes one read at a time, and a read is done for it only some time after
            # its reader has seen the end.
            try:
                reply["fd"] = self.session.SelectionRead(mime).take()
            except dbus.DBusException as error:
                if "Tried to read in parallel" not in str(error):
                    reply["fd"] = None
            return "fd" in reply

        if not wait_for(read_accepted):
            raise AssertionError("mutter never took the read of its selection")
        fd = reply["fd"]
        if fd is None:
            return None
        chunks = []
        with os.fdopen(fd, "rb") as stream:
            deadline = time.monotonic() + timeout
            while time.monotonic() < deadline:
                if select.select([stream], [], [], 1)[0]:
                    chunk = stream.read1(1 << 16)
                    if not chunk:
                        return b"".join(chunks)
                    chunks.append(chunk)
        return None

    def close(self):
        self.session.Stop()


_remote_desktop = None


def hold_input():
    return remote_desktop()


def remote_desktop():
    global _remote_desktop
    if _remote_desktop is None:
        _remote_desktop = RemoteDesktop()
    return _remote_desktop


def mutter_log_since(offset):
    with open(os.environ["RISK_MUTTER_LOG"], errors="replace") as log:
        log.seek(offset)
        return log.read()


class Calculator(wayland_session.Calculator):
    """One run of the calculator on Qt's default platform (None) or on xcb through XWayland; the
    program's process as under sway, its window found and driven through mutter."""

    def __init__(self, program, platform, env=None):
        self.input = remote_desktop()
        offset = os.path.getsize(os.environ["RISK_MUTTER_LOG"])
        environment = {**os.environ, **(env or {})}
        environment.pop("QT_QPA_PLATFORM", None)
        if platform:
            environment["QT_QPA_PLATFORM"] = platform
        self.process = subprocess.Popen([program], env=environment, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.window = None
        self.on_x11 = platform == "xcb"
        self.takes_clicks = self.on_x11 or POINTER_REACHES_WAYLAND
        if not wait_for(lambda: self._focused(offset)):
            self.close()
            raise AssertionError("mutter never gave the calculator's window the focus")
        self.left, self.top = self._client_origin(offset)
        if not self._comes_to_rest(offset):
            self.close()
            raise AssertionError("the calculator's window never came to rest")

    def _focused(self, offset):
        """The window that mutter last gave the focus to, once that is a window of this run."""
        focused = FOCUS.findall(mutter_log_since(offset))
        if focused and focused[-1] != "NULL":
            self.window = focused[-1]
        return self.window is not None

    def _comes_to_rest(self, offset, spell=0.3):
        """Waits until mutter has painted its stage with the window focused and its first frame
        in, and then has not painted it for a spell: the pointer finds the window only once it
        is on the stage, and where it stands still. mutter 43 focuses a window before its first
        frame, mutter 48 after it."""
        last = {"paints": 0, "since": 0.0}

        def at_rest():
            log = mutter_log_since(offset)
            focus, frame = log.rfind(f"Focus --> {self.window}"), log.find(FRAME)
            paints = log.count(STAGE_PAINT, max(focus, frame)) if frame >= 0 else 0
            now = time.monotonic()
            if paints != last["paints"]:
                last.update(paints=paints, since=now)
            return paints > 0 and now - last["since"] >= spell

        return wait_for(at_rest)

    def _client_origin(self, offset):
        """Where the client area lies on the monitor. For an X11 window XWayland knows. A
        wayland window's frame, as mutter places it, is Qt's own decoration around the client
        area: as wide on the left, the right and the bottom, and its title bar on top."""
        if self.on_x11:
            found = x11_session.run("xdotool", "search", "--name", TITLE).stdout.split()
            return x11_session.client_origin(found[-1].decode())
        frame = None
        constrained = None
        for line in mutter_log_since(offset).splitlines():
            match = CONSTRAINING.search(line)
            if match:
                constrained = match.group(1)
            match = PLACED.search(line)
            if match and constrained == self.window:
                frame = tuple(int(value) for value in match.groups())
        if frame is None:
            raise AssertionError(f"mutter did not report where it placed {self.window}")
        left, top, width, height = frame
        self.border = (width - CLIENT_SIZE[0]) // 2
        self.title_bar = height - CLIENT_SIZE[1] - self.border
        return left + self.border, top + self.title_bar

    def key(self, *keys):
        self.input.tap(*keys)

    def click(self, x, y):
        self.input.click_at(self.left + x, self.top + y)

    def close_frame(self):
        """A close through the frame: on wayland a click on the close button at the right end of
        the title bar that Qt draws itself, as high as wide; on XWayland mutter's own close
        binding, and where the window takes no click."""
        if self.on_x11 or not self.takes_clicks:
            self.input.chord("Alt_L", "F4")
        else:
            middle = self.title_bar // 2
            self.input.click_at(self.left + CLIENT_SIZE[0] + self.border - middle,
                                self.top - middle)


def mutter_reader():
    """mutter's own selection, which it fills from XWayland's CLIPBOARD for a GNOME application
    to paste; it lists no types here, so it is asked for the ones a GNOME application asks."""
    selection = remote_desktop().selection
    return Reader("mutter", lambda: None, lambda mime: selection(mime or GNOME_TEXT),
                  text_types=(GNOME_TEXT,), image_types=("image/png",))


def readers():
    # mutter 43 has no data-control manager: wl-paste reads through a surface of its own.
    return [xclip_reader(), wl_paste_reader(exact_types=False, takes_focus=True), mutter_reader()]


def take_clipboard(text=b"someone else"):
    """Another X11 client takes the clipboard, which mutter then offers to Wayland clients."""
    x11_session.take_clipboard(text)
    # A read asked while the owner changes can go to the owner that has just gone, and never end.
    if not wait_for(lambda: remote_desktop().selection(GNOME_TEXT, timeout=2) == text):
        raise AssertionError("mutter did not take up another client's clipboard")
