"""What a user does in the X session, each step sent once the session is in the state it needs,
however busy the machine: keys only to a window that has the input focus, a paste only of text
that the clipboard already serves.

`xclip -i` returns before its background process has taken the selection, and a window is on
the screen before it has the input focus: a key or a paste sent in between goes astray."""

import subprocess

from window_facts import DIALOG_TITLE, SAVE_BUTTON
from x11_session import run, wait_for, window_visible

# Far beyond what any of these steps takes, even under AddressSanitizer on a busy machine;
# each wait ends as soon as its state is reached.
PATIENCE = 60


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
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text, check=True,
                   timeout=10)
    if not wait_for(lambda: clipboard_serves(text), timeout=PATIENCE, step=0.01):
        raise AssertionError("xclip did not take the clipboard")


def save_through_dialog(calculator, path=None):
    """Clicks Save to file, pastes the path (typing races the completer) or, without one, takes
    the name the dialog offers, and confirms."""
    calculator.click(*SAVE_BUTTON)
    if not wait_for(lambda: window_focused(DIALOG_TITLE), timeout=PATIENCE):
        raise AssertionError("the save dialog did not open")
    if path is not None:
        take_clipboard(path.encode())
        run("xdotool", "key", "ctrl+a", "ctrl+v")
    run("xdotool", "key", "Return")
    if not wait_for(lambda: not window_visible(DIALOG_TITLE), timeout=PATIENCE):
        raise AssertionError("the save dialog did not close")
