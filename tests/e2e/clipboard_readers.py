"""The programs that read a desktop's clipboard after the calculator has ended, each as a
Reader: the names it lists (None where it cannot list them) and the bytes under a name (None
when nobody offers it; the reader's own choice for None)."""

import subprocess
from dataclasses import dataclass
from typing import Callable, Optional, Sequence

from waits import PATIENCE

X11_TEXT = ["TARGETS", "TIMESTAMP", "MULTIPLE", "UTF8_STRING", "STRING", "TEXT", "text/plain"]
X11_IMAGE = ["TARGETS", "TIMESTAMP", "MULTIPLE", "image/png", "image/bmp"]
WAYLAND_TEXT = ["text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"]
WAYLAND_IMAGE = ["image/png", "image/bmp"]
# Every name under which a reader may find text.
TEXT_NAMES = set(X11_TEXT[3:] + WAYLAND_TEXT)
IMAGE_NAMES = {"image/png", "image/bmp"}


@dataclass
class Reader:
    name: str
    types: Callable[[], Optional[list]]
    paste: Callable[[Optional[str]], Optional[bytes]]
    # The names asked for where the reader lists none.
    text_types: Sequence[str] = ()
    image_types: Sequence[str] = ()
    # The whole list where our own holder answers it, exactly; None where the compositor
    # translates it.
    exact_text: Optional[list] = None
    exact_image: Optional[list] = None
    # Reads through a surface of its own that takes the keyboard focus (wl-paste where the
    # compositor has no data-control manager): asked while the calculator runs, it can take the
    # focus, and the next click, from the window.
    takes_focus: bool = False

    def text_names(self):
        listed = self.types()
        return [t for t in listed if t in TEXT_NAMES] if listed is not None else self.text_types

    def image_names(self):
        listed = self.types()
        return [t for t in listed if t in IMAGE_NAMES] if listed is not None else self.image_types


def xclip(target=None):
    """What the X11 CLIPBOARD holds in the target (xclip's own choice, UTF8_STRING, for None)."""
    command = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
    result = subprocess.run(command, capture_output=True, timeout=PATIENCE)
    return result.stdout if result.returncode == 0 else None


def xclip_types():
    listed = xclip("TARGETS")
    return [t.decode() for t in listed.split()] if listed is not None else None


def wl_paste(mime=None):
    """What the Wayland selection holds in the MIME type; None when nobody offers it."""
    command = ["wl-paste", "-n"] + (["-t", mime] if mime else [])
    result = subprocess.run(command, capture_output=True, timeout=PATIENCE)
    return result.stdout if result.returncode == 0 else None


def wl_types():
    result = subprocess.run(["wl-paste", "-l"], capture_output=True, timeout=PATIENCE)
    return result.stdout.decode().split("\n")[:-1] if result.returncode == 0 else None


def xclip_reader():
    return Reader("xclip", xclip_types, xclip, exact_text=X11_TEXT, exact_image=X11_IMAGE)


def wl_paste_reader(exact_types=True, takes_focus=False):
    """wl-paste; where the compositor offers the X11 holder's CLIPBOARD as the selection
    (mutter, KWin), the names are the compositor's translation of the X11 targets."""
    if exact_types:
        return Reader("wl-paste", wl_types, wl_paste, exact_text=WAYLAND_TEXT,
                      exact_image=WAYLAND_IMAGE, takes_focus=takes_focus)
    return Reader("wl-paste", wl_types, wl_paste, takes_focus=takes_focus)


def assert_text_everywhere(test, readers, expected, context=""):
    """The exact bytes under every text name of every reader, and as each reader's own choice;
    the names themselves where our holder answers for them. `test` is the TestCase that
    asserts."""
    for reader in readers:
        where = f"{reader.name} {context}".rstrip()
        if reader.exact_text is not None:
            test.assertEqual(reader.types(), reader.exact_text, where)
        names = reader.text_names()
        test.assertTrue(names, f"{where}: no text offered")
        for name in names:
            test.assertEqual(reader.paste(name), expected, f"{where} {name}")
        test.assertEqual(reader.paste(None), expected, f"{where}: its own choice")
