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

import x11_session
from clipboard_readers import Reader, wl_paste_reader, xclip_reader
from window_facts import CLIENT_SIZE, TITLE
from x11_session import wait_for

PLATFORMS = (None, "xcb")  # Qt's own choice on GNOME (wayland), and XWayland
BUS_NAME = "org.gnome.Mutter.RemoteDesktop"
KEYSYMS = {"Return": 0xff0d, "Escape": 0xff1b, "Tab": 0xff09, "Up": 0xff52, "Down": 0xff54,
           "Home": 0xff50, "End": 0xff57, "Prior": 0xff55, "Next": 0xff56, "space": 0x20,
           "Shift_L": 0xffe1, "Alt_L": 0xffe9, "F4": 0xffc1}
LEFT_BUTTON = 0x110  # BTN_LEFT
GNOME_TEXT = "text/plain;charset=utf-8"  # what GNOME's applications paste
# Qt draws the title bar of a wayland window itself: its frame, as mutter places it, holds the
# client area at this offset (Qt's own decoration, three pixels wide and thirty high at the top).
CLIENT_IN_FRAME = (3, 30)
# The middle of its close button, from the frame's top right corner.
CLOSE_BUTTON = (16, 15)
FOCUS = re.compile(r"FOCUS: \* Focus --> (\S+)")
# A frame of a client reaching mutter, then mutter painting its stage.
FRAME = "WAYLAND: [wl-shm] wl_buffer"
STAGE_PAINT = "BACKEND: Unclipped stage paint"
CONSTRAINING = re.compile(r"GEOMETRY: Constraining (\S+) in ")
PLACED = re.compile(r"GEOMETRY: info->current is (-?\d+),(-?\d+) \+?\d+[,x]\d+ after "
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

    def selection(self, mime, timeout=20):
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


class Calculator:
    """One run of the calculator on Qt's default platform (None) or on xcb through XWayland."""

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
        if not wait_for(lambda: self._focused(offset), timeout=30):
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
        """Waits until mutter has painted its stage with the window's first frame and then has
        not painted it for a spell. mutter focuses a window before its first frame; the pointer
        finds the window only once it is on the stage, and where it stands still."""
        last = {"paints": 0, "since": 0.0}

        def at_rest():
            log = mutter_log_since(offset)
            frame = log.find(FRAME, log.rfind(f"Focus --> {self.window}"))
            paints = log.count(STAGE_PAINT, frame) if frame >= 0 else 0
            now = time.monotonic()
            if paints != last["paints"]:
                last.update(paints=paints, since=now)
            return paints > 0 and now - last["since"] >= spell

        return wait_for(at_rest, timeout=30)

    def _client_origin(self, offset):
        if self.window.startswith("0x"):  # an X11 window: XWayland knows where it is
            found = x11_session.run("xdotool", "search", "--name", TITLE).stdout.split()
            return x11_session.client_origin(found[-1].decode())
        place = None
        constrained = None
        for line in mutter_log_since(offset).splitlines():
            match = CONSTRAINING.search(line)
            if match:
                constrained = match.group(1)
            match = PLACED.search(line)
            if match and constrained == self.window:
                place = int(match.group(1)), int(match.group(2))
        if place is None:
            raise AssertionError(f"mutter did not report where it placed {self.window}")
        return place[0] + CLIENT_IN_FRAME[0], place[1] + CLIENT_IN_FRAME[1]

    def key(self, *keys):
        self.input.tap(*keys)

    def click(self, x, y):
        self.input.click_at(self.left + x, self.top + y)

    def close_frame(self):
        """A close through the frame: on wayland a click on the close button of the title bar
        that Qt draws itself, on the right of it; on XWayland mutter's own close binding."""
        if self.window.startswith("0x"):
            self.input.chord("Alt_L", "F4")
        else:
            self.input.click_at(self.left + CLIENT_SIZE[0] + CLIENT_IN_FRAME[0] - CLOSE_BUTTON[0],
                                self.top - CLIENT_IN_FRAME[1] + CLOSE_BUTTON[1])

    def wait(self, timeout=20):
        out, self.errors = self.process.communicate(timeout=timeout)
        return self.process.returncode, out

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()


def mutter_reader():
    """mutter's own selection, which it fills from XWayland's CLIPBOARD for a GNOME application
    to paste; it lists no types here, so it is asked for the ones a GNOME application asks."""
    selection = remote_desktop().selection
    return Reader("mutter", lambda: None, lambda mime: selection(mime or GNOME_TEXT),
                  text_types=(GNOME_TEXT,), image_types=("image/png",))


def readers():
    return [xclip_reader(), wl_paste_reader(exact_types=False), mutter_reader()]


def take_clipboard(text=b"someone else"):
    """Another X11 client takes the clipboard, which mutter then offers to Wayland clients."""
    x11_session.take_clipboard(text)
    # A read asked while the owner changes can go to the owner that has just gone, and never end.
    if not wait_for(lambda: remote_desktop().selection(GNOME_TEXT, timeout=2) == text, timeout=30):
        raise AssertionError("mutter did not take up another client's clipboard")
