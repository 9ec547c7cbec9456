"""The window as it reaches the screen: the strip's bands, the tie line, both connecting lines
where the geometry puts them and through the thumb centres, the bar filled to its position."""

import os
import sys
import unittest
from fractions import Fraction

from window_facts import CLIENT_SIZE
from x11_session import Calculator

PROGRAM = sys.argv.pop(1)
# A whole device pixel ratio at which the window is drawn: the picture scales as one, so every
# logical pixel below is checked at its scaled place.
SCALE = int(os.environ.get("RISK_TEST_SCALE", "1"))
BLACK = (0, 0, 0)

# The window's nomogram at its start-up positions (probability 0, exposure 20, consequence 40).
PROBABILITY_Y, EXPOSURE_Y, CONSEQUENCE_Y = 154, 271, 304
FIRST_LINE = (230, 154, 252, 243, "falls")   # left, top, width, height, direction
SECOND_LINE = (480, 252, 217, 145, "rises")
SLIDERS = {"probability": (204, 26), "exposure": (336, 30), "consequence": (607, 30)}


def round_half_even(value):
    return round(value)  # Python rounds Fractions to nearest, ties to even


def band_colours(height, start=(255, 0, 0), end=(192, 192, 192), steps=236):
    """Row colours of the gradient strip, from its own rule."""
    rows, top = [], 0
    for k in range(1, steps + 1):
        bottom = round_half_even(Fraction(k * height, steps))
        colour = tuple(round_half_even(Fraction(a) + Fraction(k * (b - a), steps))
                       for a, b in zip(start, end))
        rows += [colour] * (bottom - top)
        top = bottom
    return rows


def line_y(line, x):
    left, top, width, height, direction = line
    fraction = Fraction(x - left, width - 1)
    return top + fraction * (height - 1) if direction == "falls" else \
        top + height - 1 - fraction * (height - 1)


class WindowPicture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.calculator = Calculator(PROGRAM, env={"QT_SCALE_FACTOR": str(SCALE)})
        cls.image = cls.calculator.screenshot(tuple(side * SCALE for side in CLIENT_SIZE))
        if os.environ.get("RISK_SAVE_SCREENSHOT"):  # the README's picture comes from here
            cls.image.save(os.environ["RISK_SAVE_SCREENSHOT"])

    @classmethod
    def tearDownClass(cls):
        cls.calculator.close()

    def pixel(self, x, y):
        return self.image.getpixel((x * SCALE, y * SCALE))

    def test_strip_bands_row_by_row(self):
        expected = band_colours(553)
        for row, colour in enumerate(expected):
            self.assertEqual(self.pixel(791, 12 + row), colour, f"strip row {row}")
        self.assertEqual(expected[0], (255, 1, 1))
        self.assertEqual(expected[-1], (192, 192, 192))

    def test_tie_line_runs_the_whole_height(self):
        for y in range(12, 565):
            self.assertEqual(self.pixel(481, y), BLACK, f"row {y}")
            self.assertEqual(self.pixel(480, y), BLACK, f"row {y}")
        self.assertNotEqual(self.pixel(482, 300), BLACK)

    def assert_line_passes(self, line, columns):
        for x in columns:
            y = round_half_even(line_y(line, x))
            near = [self.pixel(x, row) for row in range(y - 2, y + 3)]
            self.assertIn(BLACK, near, f"column {x}, row {y}")

    def test_first_line_from_the_probability_thumb_to_the_tie_point(self):
        exposure_left, exposure_width = SLIDERS["exposure"]
        self.assert_line_passes(FIRST_LINE, [230, 231, 280, 334, exposure_left + exposure_width,
                                             420, 478])
        # Through the exposure thumb's centre: the line's height at the slider's centre column.
        self.assertEqual(round_half_even(line_y(FIRST_LINE, exposure_left + exposure_width // 2)),
                         EXPOSURE_Y)

    def test_second_line_from_the_tie_point_to_the_bar(self):
        consequence_left, consequence_width = SLIDERS["consequence"]
        self.assert_line_passes(SECOND_LINE, [483, 540, consequence_left - 2,
                                              consequence_left + consequence_width, 690, 695])
        # Its control runs from x 480 to the bar's edge at 696, not from the tie line's edge at
        # 484 to 3 pixels into the bar, so the drawn line is a little flatter than the geometry's
        # and passes the consequence thumb 3 rows above its centre: still across the thumb.
        self.assertLessEqual(abs(line_y(SECOND_LINE, consequence_left + consequence_width // 2)
                                 - CONSEQUENCE_Y), 3)

    def test_thumbs_are_centred_where_the_lines_meet_them(self):
        for (left, width), centre in [(SLIDERS["probability"], PROBABILITY_Y),
                                      (SLIDERS["exposure"], EXPOSURE_Y),
                                      (SLIDERS["consequence"], CONSEQUENCE_Y)]:
            column = (left + width // 2) * SCALE
            outline = self.image.getpixel((column, (centre - 8) * SCALE))
            rows = [y for y in range((centre - 12) * SCALE, (centre + 13) * SCALE)
                    if self.image.getpixel((column, y)) == outline]
            middle = centre * SCALE + (SCALE - 1) / 2  # the scaled centre row's middle
            self.assertEqual((min(rows) + max(rows)) / 2, middle, f"slider at {left}: {rows}")

    def test_bar_filled_to_its_position(self):
        # 510 of 900 of the 551 inner rows, counted from the bottom: from row 252 down.
        fill = self.pixel(707, 400)
        empty = self.pixel(707, 100)
        self.assertNotEqual(fill, empty)
        for y in range(252, 564):
            self.assertEqual(self.pixel(707, y), fill, f"row {y}")
        for y in range(14, 252):
            self.assertEqual(self.pixel(707, y), empty, f"row {y}")


if __name__ == "__main__":
    unittest.main()
