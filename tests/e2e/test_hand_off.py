"""OK, Cancel and the image copy as a calling program sees them: the answer on the clipboard
after the calculator has ended, and on its standard output."""

import io
import sys
import time
import unittest

from PIL import Image

from x11_session import Calculator, clipboard, run, scorer_answer, take_clipboard

PROGRAM, SCORER, CLOSE_WINDOW = sys.argv[1:4]
del sys.argv[1:4]

START_ANSWER = b"OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n"


class HandOff(unittest.TestCase):
    def setUp(self):
        take_clipboard(b"before")

    def tearDown(self):
        take_clipboard()

    def test_ok_at_start_leaves_the_63_characters(self):
        calculator = Calculator(PROGRAM)
        calculator.key("Return")  # the focus is on the probability slider
        code, out = calculator.wait()
        self.assertEqual(code, 0)
        self.assertEqual(out, START_ANSWER)
        for target in ("UTF8_STRING", "STRING", "TEXT", "text/plain"):
            self.assertEqual(clipboard(target), START_ANSWER, target)
        self.assertEqual(len(START_ANSWER), 63)

    def test_cancel_by_escape_whatever_the_sliders(self):
        calculator = Calculator(PROGRAM)
        calculator.key("Down", "Down", "Tab", "End")
        calculator.key("Escape")
        code, out = calculator.wait()
        self.assertEqual((code, out), (0, b"Cancel\r\n"))
        self.assertEqual(clipboard(), b"Cancel\r\n")

    def test_ok_after_moves_hands_back_the_last_positions(self):
        calculator = Calculator(PROGRAM)
        # Probability down 7, consequence (second in tab order) to the top, exposure page down.
        calculator.key(*["Down"] * 7, "Tab", "Home", "Tab", "Next", "Next")
        calculator.key("Tab", "Return")  # Return on the focused OK button
        code, out = calculator.wait()
        expected = scorer_answer(SCORER, 7, 24, 0)
        self.assertEqual(out, expected)
        self.assertEqual(clipboard(), expected)

    def test_closing_through_the_frame_leaves_the_clipboard(self):
        calculator = Calculator(PROGRAM)
        run(CLOSE_WINDOW, calculator.window)
        code, out = calculator.wait()
        self.assertEqual((code, out), (0, b""))
        self.assertEqual(clipboard(), b"before")

    def test_copied_image_outlives_the_program(self):
        calculator = Calculator(PROGRAM)
        screen = calculator.screenshot()
        calculator.click(51, 468)  # "-->Clipboard"
        time.sleep(0.5)
        run(CLOSE_WINDOW, calculator.window)
        self.assertEqual(calculator.wait()[0], 0)
        self.assertEqual(clipboard("TARGETS").split(),
                         [b"TARGETS", b"TIMESTAMP", b"image/png", b"image/bmp"])
        image = Image.open(io.BytesIO(clipboard("image/png"))).convert("RGB")
        self.assertEqual(image.size, (792, 573))
        bmp = Image.open(io.BytesIO(clipboard("image/bmp"))).convert("RGB")
        self.assertEqual(list(bmp.getdata()), list(image.getdata()))
        # The nomogram as on the screen; the output buttons left out.
        nomogram = (130, 100, 792, 573)
        self.assertEqual(list(image.crop(nomogram).getdata()),
                         list(screen.crop(nomogram).getdata()))
        background = image.getpixel((3, 3))
        self.assertEqual(image.getpixel((51, 468)), background)
        self.assertNotEqual(screen.getpixel((51, 468)), background)

    def test_copy_then_ok_leaves_only_the_text(self):
        calculator = Calculator(PROGRAM)
        calculator.click(51, 468)
        time.sleep(0.3)
        calculator.click(49, 61)  # OK
        calculator.wait()
        self.assertEqual(clipboard(), START_ANSWER)
        self.assertNotIn(b"image/png", clipboard("TARGETS"))


if __name__ == "__main__":
    unittest.main()
