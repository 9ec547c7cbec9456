"""OK, Cancel and the image copy as a calling program sees them on each desktop: the answer on
standard output and on every clipboard of the session after the calculator has ended, read by
every reader that desktop has, at once and again a while later.

    test_hand_off.py DESKTOP RISK SCORER [unittest arguments]
DESKTOP names the session module that drives it: x11 (Xvfb), sway, mutter (GNOME) or kwin
(KDE Plasma), each started by its script in tests/scripts. Qt's platform is RISK_TEST_PLATFORM,
or Qt's own choice where that is unset or empty."""

import io
import os
import sys
import threading
import time
import unittest

from PIL import Image

import desktop_case
from clipboard_readers import assert_text_everywhere, xclip
from desktop_case import DesktopCase, setUpModule, tearDownModule  # noqa: F401
from waits import wait_for
from window_facts import CANCEL_ANSWER, COPY_BUTTON, OK_BUTTON, START_ANSWER
from x11_session import scorer_answer

DESKTOP, PROGRAM, SCORER = sys.argv[1:4]
del sys.argv[1:4]
desktop = desktop_case.choose(DESKTOP)
PLATFORM = os.environ.get("RISK_TEST_PLATFORM") or None

# How long after the exit the answer is read again: a clipboard manager that puts back a copy of
# its own does so well within it.
LATER = 5
REPEATS = 20


class HandOffCase(DesktopCase):
    def setUp(self):
        super().setUp()
        self.calculator = None

    def tearDown(self):
        if self.calculator:
            self.calculator.close()
        super().tearDown()

    def start(self, platform=PLATFORM):
        self.calculator = desktop.Calculator(PROGRAM, platform)
        return self.calculator

    def assertEnds(self, answer, context="", calculator=None):
        """The exit code 0 and the answer on standard output; standard error in the message."""
        calculator = calculator or self.calculator
        ending = calculator.wait()
        self.assertEqual(ending, (0, answer),
                         f"{context} standard error {calculator.errors!r}".lstrip())

    def assertTextEverywhere(self, expected, context=""):
        assert_text_everywhere(self, desktop.readers(), expected, context)

    def assertOthersText(self, expected):
        """Another program's text, as the reader of the desktop's own clipboard chooses it;
        where else it shows is the desktop's business."""
        reader = desktop.readers()[0]
        self.assertEqual(reader.paste(None), expected, reader.name)

    def assertImageEverywhere(self, context=""):
        """The same 792 x 573 picture, whole, under every image name of every reader; the output
        buttons left out of it, OK in."""
        images = []
        for reader in desktop.readers():
            where = f"{reader.name} {context}".rstrip()
            if reader.exact_image is not None:
                self.assertEqual(reader.types(), reader.exact_image, where)
            names = reader.image_names()
            self.assertTrue(names, f"{where}: no image offered")
            for name in names:
                encoded = reader.paste(name)
                self.assertTrue(encoded, f"{where} {name}: {encoded!r}")
                image = Image.open(io.BytesIO(encoded))
                try:
                    image.load()  # a short read fails here, not as a picture with a grey end
                except OSError as error:
                    self.fail(f"{where} {name}: {len(encoded)} bytes, {error}")
                images.append((f"{where} {name}", image.convert("RGB")))
        first = images[0][1]
        self.assertEqual(first.size, (792, 573), images[0][0])
        for where, image in images[1:]:
            self.assertEqual(image.tobytes(), first.tobytes(), where)
        background = first.getpixel((3, 3))
        self.assertEqual(first.getpixel(COPY_BUTTON), background)
        self.assertNotEqual(len(set(first.crop((10, 40, 90, 80)).getdata())), 1)
        return first

    def copy_image(self):
        """The image copy, done once the running program offers the image: on the clipboard of
        its own platform, which is all it serves itself; how soon a desktop's bridge carries that
        over to the other is the desktop's business (the hand-off is checked on every reader)."""
        if not getattr(self.calculator, "takes_clicks", True):
            self.skipTest("the desktop's input means give this window no clicks")
        self.calculator.click(*COPY_BUTTON)
        readers = [reader for reader in desktop.readers() if not reader.takes_focus]
        if not wait_for(lambda: any("image/png" in (reader.types() or []) for reader in readers)):
            # What each reader offers then tells a copy the program never made from one that
            # a compositor's bridge left on the other clipboard.
            listed = "; ".join(f"{reader.name} lists {reader.types()}" for reader in readers)
            self.fail(f"the copied image never reached the clipboard: {listed}")


class HandOff(HandOffCase):
    def test_ok_at_start_by_enter(self):
        self.start().key("Return")  # the focus is on the probability slider
        self.assertEnds(START_ANSWER)
        self.assertTextEverywhere(START_ANSWER)
        self.assertEqual(len(START_ANSWER), 63)
        # Kept on every clipboard, so the program reports no loss.
        self.assertNotIn(b"end with the program", self.calculator.errors)

    def test_an_x11_reader_polling_through_ok_never_fails(self):
        """What a clipboard manager reading in a loop sees while the program hands over: the
        text before, then the answer, never an error. On X11, where Qt owns CLIPBOARD itself;
        on Qt's wayland, XWayland's bridge answers X11 readers as the compositor lets it."""
        if DESKTOP != "x11" and PLATFORM != "xcb":
            self.skipTest("Qt on wayland")
        if not getattr(desktop, "X11_READS_KEPT_AS_THE_BRIDGE_TAKES_OVER", True):
            self.skipTest("the compositor's bridge refuses reads as it takes CLIPBOARD over")
        self.start()
        reads, stop = [], threading.Event()

        def read_in_a_loop():
            while not stop.is_set():
                reads.append(xclip("STRING"))

        reader = threading.Thread(target=read_in_a_loop)
        reader.start()
        try:
            self.assertTrue(wait_for(lambda: len(reads) >= 5), "no reads before OK")
            self.calculator.key("Return")
            self.assertEnds(START_ANSWER)
            after_the_exit = len(reads) + 20
            self.assertTrue(wait_for(lambda: len(reads) >= after_the_exit), "no reads after")
        finally:
            stop.set()
            reader.join()
        self.assertEqual([read for read in reads if read not in (b"before", START_ANSWER)], [],
                         f"failed reads among {len(reads)}")
        self.assertEqual(reads[-1], START_ANSWER)

    def test_cancel_by_escape_whatever_the_sliders(self):
        self.start().key("Down", "Down", "Tab", "End", "Escape")
        self.assertEnds(CANCEL_ANSWER)
        self.assertTextEverywhere(CANCEL_ANSWER)

    def test_ok_after_moves_in_tab_order(self):
        # Probability down 7, consequence (second in tab order) to the top, exposure page down,
        # then Enter on the focused OK button.
        self.start().key(*["Down"] * 7, "Tab", "Home", "Tab", "Next", "Next", "Tab", "Return")
        expected = scorer_answer(SCORER, 7, 24, 0)
        self.assertEnds(expected)
        self.assertTextEverywhere(expected)

    def test_closing_through_the_frame_leaves_the_clipboard(self):
        self.start().close_frame()
        self.assertEnds(b"")
        self.assertOthersText(b"before")

    def test_copied_image_outlives_the_program(self):
        self.start()
        screen = self.calculator.screenshot() if hasattr(self.calculator, "screenshot") else None
        self.copy_image()
        self.calculator.close_frame()
        self.assertEnds(b"")
        image = self.assertImageEverywhere()
        if screen:
            # The nomogram as on the screen.
            nomogram = (130, 100, 792, 573)
            self.assertEqual(list(image.crop(nomogram).getdata()),
                             list(screen.crop(nomogram).getdata()))
            self.assertNotEqual(screen.getpixel(COPY_BUTTON), image.getpixel((3, 3)))

    def test_copies_then_ok_leave_only_the_text(self):
        self.copies_then_end(lambda: self.calculator.click(*OK_BUTTON), START_ANSWER)

    def test_copies_then_esc_leave_only_the_text(self):
        self.copies_then_end(lambda: self.calculator.key("Escape"), CANCEL_ANSWER)

    def copies_then_end(self, end, answer):
        # Each copy, and the answer, replaces the program's contents before it, which Qt 6.8's
        # Wayland clipboard deletes itself and Qt 6.4's leaves to the program: deleted once.
        self.start()
        for _ in range(3):
            self.copy_image()
        end()
        self.assertEnds(answer)
        self.assertTextEverywhere(answer)
        for reader in desktop.readers():
            self.assertNotIn("image/png", reader.types() or [], reader.name)


class RepeatedHandOffs(HandOffCase):
    """Hand-off after hand-off on every platform of the desktop, each read at once and a while
    after the exit, so that a race between the program's end and the desktop shows."""

    def test_every_hand_off_is_kept(self):
        for run in range(REPEATS):
            platform = desktop.PLATFORMS[run % len(desktop.PLATFORMS)]
            context = f"run {run}, platform {platform or 'default'}"
            calculator = self.start(platform)
            if run % 3 == 2:
                calculator.key("Escape")
                expected = CANCEL_ANSWER
            else:
                downs = run % 5
                calculator.key(*["Down"] * downs, "Return")
                expected = scorer_answer(SCORER, downs, 20, 40)
            self.assertEnds(expected, context, calculator)
            self.assertKept(lambda when: self.assertTextEverywhere(expected, when), context)

    def test_every_copied_image_is_kept(self):
        """The image is megabytes: a reader is longer at it than at the text, and a desktop
        that writes on the reader's window meanwhile (KWin) can cut a careless reader short."""
        for run in range(REPEATS):
            # Another program's text first, so that the wait for the image is for this run's.
            desktop.take_clipboard(b"before")
            platform = desktop.PLATFORMS[run % len(desktop.PLATFORMS)]
            context = f"image run {run}, platform {platform or 'default'}"
            with self.subTest(context):
                try:
                    self.start(platform)
                    self.copy_image()
                    self.calculator.close_frame()
                    self.assertEnds(b"", context)
                    self.assertKept(self.assertImageEverywhere, context)
                finally:
                    self.calculator.close()  # a run that failed leaves no window to the next

    def assertKept(self, assert_everywhere, context):
        """What the program left, checked at once and again a while after its exit."""
        ended = time.monotonic()
        context += f", standard error {self.calculator.errors!r}"
        assert_everywhere(context + ", at once")
        time.sleep(max(0.0, ended + LATER - time.monotonic()))
        assert_everywhere(context + f", {LATER} s later")


if __name__ == "__main__":
    unittest.main()
