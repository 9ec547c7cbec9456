"""Save to file through the real dialog: the BMP read back by Pillow and held against a
screenshot of the window; a second save offers the first path and replaces the file."""

import os
import struct
import sys
import tempfile
import unittest

from PIL import Image

from waits import wait_for
from window_facts import CLIENT_SIZE, QUICK_PRINT, SAVE_BUTTON, STATUS_LABEL_AREA
from x11_session import Calculator, save_through_dialog

PROGRAM = sys.argv.pop(1)
DEPTH = int(os.environ.get("RISK_TEST_DEPTH", "24"))
BITS_PER_PIXEL = {24: 32, 16: 16}[DEPTH]


class SaveToFile(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.config = tempfile.TemporaryDirectory()  # the dialog keeps its settings there
        self.calculator = Calculator(PROGRAM, env={"XDG_CONFIG_HOME": self.config.name})

    def tearDown(self):
        self.calculator.close()
        self.folder.cleanup()
        self.config.cleanup()

    def test_saved_image_is_the_window_without_the_output_buttons(self):
        screen = self.calculator.screenshot() if DEPTH == 24 else None  # Pillow reads 24 only
        path = os.path.join(self.folder.name, "shot")
        save_through_dialog(self.calculator, path)
        saved = path + ".bmp"  # the extension added to a name typed without one
        self.assertTrue(wait_for(lambda: os.path.exists(saved)))
        with open(saved, "rb") as file:
            data = file.read()
        row = (792 * BITS_PER_PIXEL // 8 + 3) // 4 * 4
        self.assertEqual(len(data), 54 + row * 573)
        self.assertEqual(data[:2], b"BM")
        size, offset, info, width, height, planes, bits, compression = struct.unpack(
            "<I4xIIiiHHI", data[2:34])
        self.assertEqual((size, offset, info, width, height, planes, bits, compression),
                         (len(data), 54, 40, 792, 573, 1, BITS_PER_PIXEL, 0))
        image = Image.open(saved).convert("RGB")
        self.assertEqual(image.size, CLIENT_SIZE)
        if screen is None:
            return
        # Everything right of the output buttons as the screen shows it, but for the probability
        # slider, whose focus frame is not drawn while the dialog has just closed.
        for area in [(130, 100, 204, 573), (231, 0, 792, 573)]:
            self.assertEqual(list(image.crop(area).getdata()), list(screen.crop(area).getdata()))
        background = image.getpixel((3, 3))
        self.assertEqual(image.getpixel(SAVE_BUTTON), background)
        self.assertNotEqual(screen.getpixel(SAVE_BUTTON), background)
        # The status label has appeared, and the output buttons are back.
        after = self.calculator.screenshot()
        left, top, _, bottom = STATUS_LABEL_AREA
        label = after.crop((left, top, 300, bottom))
        self.assertGreater(len(set(label.getdata())), 1)
        # Quick Print is not under the pointer, which still hovers over Save to file.
        self.assertEqual(after.getpixel(QUICK_PRINT), screen.getpixel(QUICK_PRINT))

    def test_second_save_offers_the_first_path_and_replaces_the_file(self):
        path = os.path.join(self.folder.name, "again.bmp")
        save_through_dialog(self.calculator, path)
        self.assertTrue(wait_for(lambda: os.path.exists(path)))
        os.truncate(path, 10)
        # The dialog opens with the first path: confirm it as it stands.
        save_through_dialog(self.calculator)
        self.assertTrue(wait_for(lambda: os.path.getsize(path) > 10))
        self.assertEqual(os.listdir(self.folder.name), ["again.bmp"])  # no temporary file left
        self.assertEqual(Image.open(path).size, CLIENT_SIZE)


if __name__ == "__main__":
    unittest.main()
