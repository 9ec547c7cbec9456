"""The calculator under a headless sway, with Qt on its wayland platform or on xcb through
XWayland, beyond the hand-offs that test_hand_off.py checks on every desktop: a thumb dragged;
the end when Qt's Wayland event thread wakes late; the image copy and its status label; a save,
equal to the one made under Xvfb; a failed save's error box; Quick Print to the private
scheduler of tests/scripts/with-cupsd.sh.

    with-cupsd.sh with-sway.sh SESSION test_wayland.py RISK SCORER WITH_XVFB
                                        (Qt's platform in RISK_TEST_PLATFORM, wayland or xcb)
"""

import csv
import io
import os
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops

import pdf_printer
import x11_session
from clipboard_readers import assert_text_everywhere, wl_paste, wl_types
from waits import PATIENCE, run, wait_for
from window_facts import (COPY_BUTTON, DIALOG_TITLE, QUICK_PRINT, QUICK_PRINT_AREA, SAVE_BUTTON,
                          STATUS_LABEL_AREA, TITLE)
from wayland_session import Calculator, hold_input, readers, take_clipboard, window_named

PROGRAM, SCORER, WITH_XVFB = sys.argv[1:4]
del sys.argv[1:4]
PLATFORM = os.environ.get("RISK_TEST_PLATFORM", "wayland")
PROBABILITY_SLIDER_X = 217  # the middle column of the probability slider


def probability_rows():
    """The window row of the probability thumb's middle at each position, from the scorer's
    table of the nomogram's geometry."""
    table = csv.DictReader(io.StringIO(run(SCORER, "--nomogram").stdout.decode()))
    return {int(row["probability"]): int(row["probability_y"]) for row in table}


def setUpModule():
    global held_input
    held_input = hold_input()


def tearDownModule():
    held_input.close()


class OnSway(unittest.TestCase):
    def setUp(self):
        take_clipboard(b"before")
        self.calculator = Calculator(PROGRAM, PLATFORM)

    def tearDown(self):
        self.calculator.close()
        take_clipboard()

    def test_probability_dragged_by_its_thumb(self):
        # From the thumb's middle row at the start position, 0, to the row of position 30.
        rows = probability_rows()
        start, end = rows[0], rows[30]
        self.calculator.click(PROBABILITY_SLIDER_X, start, to=(PROBABILITY_SLIDER_X, end))
        # Enter on the focused slider is OK.
        self.calculator.key("Return")
        expected = x11_session.scorer_answer(SCORER, 30, 20, 40)
        self.assertEqual(self.calculator.wait(), (0, expected))
        assert_text_everywhere(self, readers(), expected)

    @unittest.skipUnless(PLATFORM == "wayland", "the hang is in Qt's wayland platform")
    def test_ends_when_the_wayland_event_thread_wakes_late(self):
        # Qt's Wayland teardown hangs for good when its event thread is told to quit before it
        # has woken for a read asked of it; made to wait for the main thread, it wakes late at
        # nearly every exit.
        for attempt in range(8):
            if attempt:
                self.calculator = Calculator(PROGRAM, PLATFORM)
            self.calculator.starve_event_thread()
            self.calculator.close_frame()
            self.assertEqual(self.calculator.wait(), (0, b""), attempt)

    @unittest.skipUnless(PLATFORM == "wayland", "xcb prints as under Xvfb")
    def test_quick_print_after_a_copy_shows_the_status_label(self):
        pdf_printer.add_printer()
        self.addCleanup(pdf_printer.remove_printers)
        self.copy_image()
        copied = Image.open(io.BytesIO(wl_paste("image/png"))).convert("RGB")
        self.calculator.click(*QUICK_PRINT)
        self.assertTrue(wait_for(pdf_printer.printed), "the job did not complete")
        ((width, height, x_ppi, y_ppi),) = pdf_printer.page_images()
        self.assertEqual((width, height, x_ppi, y_ppi), (792, 573, "96", "96"))
        page = pdf_printer.page_image()
        # The copy leaves out the output buttons and the status label; the page, printed as the
        # window stands after it, shows both in dark text.
        for area in (QUICK_PRINT_AREA, STATUS_LABEL_AREA):
            self.assertEqual(len(set(copied.crop(area).getdata())), 1, area)
            self.assertLess(min(min(pixel) for pixel in page.crop(area).getdata()), 64, area)
        # Everything right of them as in the copy, to within the page's lossy encoding: in
        # blocks of 8 x 8 pixels, where a line out of place still shows.
        right = (130, 0, 792, 573)
        blocks = [image.crop(right).reduce(8) for image in (page, copied)]
        extrema = ImageChops.difference(*blocks).getextrema()
        self.assertLessEqual(max(high for _, high in extrema), 24)
        self.calculator.key("Escape")
        self.assertEqual(self.calculator.wait(), (0, b"Cancel\r\n"))

    @unittest.skipUnless(PLATFORM == "wayland", "the save is compared on the wayland platform")
    def test_save_equals_the_save_under_xvfb(self):
        with tempfile.TemporaryDirectory() as folder:
            here = os.path.join(folder, "wayland.bmp")
            self.save(here)
            x11 = os.path.join(folder, "x11.bmp")
            env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "DISPLAY")}
            save = os.path.join(os.path.dirname(__file__), "save_under_x11.py")
            run(WITH_XVFB, "24", sys.executable, save, PROGRAM, x11,
                env={**env, "QT_QPA_PLATFORM": "xcb"})
            with open(here, "rb") as saved, open(x11, "rb") as reference:
                self.assertEqual(saved.read(), reference.read())

    def test_failed_save_shows_the_error_box_and_gives_the_focus_back(self):
        self.choose_in_save_dialog("/nonexistent/folder/x.bmp")
        # Titled after the program file, as every error box of the calculator.
        self.assertTrue(wait_for(lambda: (window_named("risk") or {}).get("focused")))
        self.calculator.key("Return")
        self.assertTrue(wait_for(lambda: window_named("risk") is None))
        self.assertTrue(wait_for(lambda: (window_named(TITLE) or {}).get("focused")))
        self.calculator.key("Escape")
        self.assertEqual(self.calculator.wait(), (0, b"Cancel\r\n"))

    def copy_image(self):
        # The running program offers the image once it has handled the click.
        self.calculator.click(*COPY_BUTTON)
        self.assertTrue(wait_for(lambda: "image/png" in (wl_types() or [])))

    def save(self, path):
        self.choose_in_save_dialog(path)
        # Written whole under another name, then renamed: once there, it is complete.
        self.assertTrue(wait_for(lambda: os.path.exists(path)))

    def choose_in_save_dialog(self, path):
        """Save to file through the dialog, the path pasted (typing races the completer)."""
        self.calculator.click(*SAVE_BUTTON)
        self.assertTrue(wait_for(lambda: (window_named(DIALOG_TITLE) or {}).get("focused")))
        subprocess.run(["wl-copy"], input=path.encode(), check=True, timeout=PATIENCE)
        self.calculator.key("ctrl+a", "ctrl+v")
        self.calculator.key("Return")
        self.assertTrue(wait_for(lambda: window_named(DIALOG_TITLE) is None))


if __name__ == "__main__":
    unittest.main()
