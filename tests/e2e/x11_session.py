"""Driving the calculator in a real X session, as a user would: xdotool for keys and clicks,
xclip for the clipboard, screenshots of the root window read pixel by pixel with Pillow.
The session (Xvfb) is started by tests/scripts/with-xvfb.sh, which sets DISPLAY.

Each step is sent once the session is in the state it needs, however busy the machine: keys only
to a window that has the input focus, a paste only of text that the clipboard already serves
(`xclip -i` returns before its background process has taken the selection)."""

import os
import subprocess
import time

from PIL import ImageGrab

from clipboard_readers import xclip, xclip_reader
from waits import PATIENCE, run, wait_for
from window_facts import CLIENT_SIZE, DIALOG_TITLE, SAVE_BUTTON, TITLE

PLATFORMS = ("xcb",)
# The tool that closes a window as its frame's close button does, named by the test's command.
CLOSE_WINDOW = os.environ.get("RISK_CLOSE_WINDOW", "")


class Calculator:
    """One run of the calculator program, with its window found on the X server."""

    def __init__(self, program, platform=None, env=None, stdout=subprocess.PIPE, **popen):
        platform = {"QT_QPA_PLATFORM": platform} if platform else {}
        self.process = subprocess.Popen(
            [program], env={**os.environ, **platform, **(env or {})}, stdout=stdout,
            **{"stderr": subprocess.PIPE, **popen})
        out = run("xdotool", "search", "--sync", "--onlyvisible", "--name", TITLE)
        self.window = out.stdout.split()[0].decode()
        self.left, self.top = client_origin(self.window)
        self._wait_for_focus()

    def _wait_for_focus(self):
        """Keys typed before the window has the input focus would go nowhere."""
        def focused():
            focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True)
            return focus.stdout.strip().decode() == self.window

        if not wait_for(focused, step=0.02):
            raise AssertionError("the calculator's window never got the input focus")

    def screenshot(self, size=CLIENT_SIZE):
        """The client area as an RGB image, taken from the screen once the window has drawn all
        it will: the picture the same over a spell in which a repaint reaches the server."""
        def grab():
            screen = ImageGrab.grab(xdisplay=os.environ["DISPLAY"])
            return screen.crop((self.left, self.top, self.left + size[0],
                                self.top + size[1])).convert("RGB")

        shots = [grab()]

        def settled():
            time.sleep(0.3)  # the spell, long enough for a repaint to reach the server
            shots.append(grab())
            return shots[-1].tobytes() == shots[-2].tobytes()

        if not wait_for(settled, step=0):
            raise AssertionError("the window never stopped drawing")
        return shots[-1]

    def key(self, *keys):
        run("xdotool", "key", *keys)  # real key events, to the focused window

    def click(self, x, y, button=1):
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", str(button))

    def close_frame(self):
        run(CLOSE_WINDOW, self.window)

    def wait(self, timeout=PATIENCE):
        """Waits for the program to end; returns its exit code and standard output."""
        out, self.errors = self.process.communicate(timeout=timeout)
        return self.process.returncode, out

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate(timeout=PATIENCE)  # and closes the pipes


def client_origin(window):
    """Where the X11 window's client area lies on the screen."""
    values = {}
    for line in run("xwininfo", "-id", window).stdout.decode().splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])


# What the clipboard holds in the given target, as bytes; None when nobody owns it.
clipboard = xclip


def readers():
    return [xclip_reader()]


def hold_input():
    """xdotool needs nothing held between its commands."""
    return None


def window_visible(title):
    """Whether a mapped window's name matches the pattern."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True)
    return found.returncode == 0 and found.stdout.strip() != b""


def scorer_answer(scorer, probability, exposure, consequence):
    """The hand-off text for these positions, from the headless scorer."""
    lines = run(scorer, str(probability), str(exposure), str(consequence)).stdout
    return lines.replace(b"\n", b"\r\n")


def window_focused(title):
    """Whether the window with the input focus is a mapped window of exactly that name."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True).stdout.split()
    focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True).stdout.strip()
    return focus != b"" and focus in found


def clipboard_serves(text):
    """Whether a reader gets exactly this text from the clipboard. A request that reaches an
    owner just as it loses the clipboard is never answered: that counts as not yet."""
    try:
        read = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                              capture_output=True, timeout=2)
    except subprocess.TimeoutExpired:
        return False
    return read.returncode == 0 and read.stdout == text


def take_clipboard(text=b"someone else"):
    """Another program takes the clipboard (and so ends any holder that served it); returns once
    a reader gets the text from it. The callers' texts differ from what the clipboard held."""
    # xclip returns once the server has answered its round trips: as slow as the server is.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, check=True,
                   timeout=PATIENCE)
    if not wait_for(lambda: clipboard_serves(text), step=0.01):
        raise AssertionError("xclip did not take the clipboard")


def save_through_dialog(calculator, path=None):
    """Clicks Save to file, pastes the path (typing races the completer) or, without one, takes
    the name the dialog offers, and confirms."""
    calculator.click(*SAVE_BUTTON)
    if not wait_for(lambda: window_focused(DIALOG_TITLE)):
        raise AssertionError("the save dialog did not open")
    if path is not None:
        take_clipboard(path.encode())
        run("xdotool", "key", "ctrl+a", "ctrl+v")
    run("xdotool", "key", "Return")
    if not wait_for(lambda: not window_visible(DIALOG_TITLE)):
        raise AssertionError("the save dialog did not close")
