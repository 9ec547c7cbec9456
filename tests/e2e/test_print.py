"""Quick Print from the real window to a private CUPS scheduler whose default printer writes
PDF files: one page, the window image at its screen size; no printer gives the error box and
the calculator goes on."""

import subprocess
import sys
import unittest

import pdf_printer
from fault_session import dismiss_box
from waits import run, wait_for
from window_facts import CLIENT_SIZE, OK_BUTTON, QUICK_PRINT
from x11_session import Calculator

PROGRAM = sys.argv.pop(1)


def window_titled(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True)
    return found.stdout.split()


class QuickPrint(unittest.TestCase):
    def tearDown(self):
        pdf_printer.remove_printers()

    def test_one_page_with_the_window_image_at_screen_size(self):
        pdf_printer.add_printer()
        calculator = Calculator(PROGRAM)
        try:
            calculator.click(*QUICK_PRINT)
            if not wait_for(pdf_printer.printed):
                self.fail("the job did not complete: " + pdf_printer.print_system_state())
            info = run("pdfinfo", pdf_printer.PDF).stdout.decode()
            self.assertRegex(info, r"Pages:\s+1\n")
            ((width, height, x_ppi, y_ppi),) = pdf_printer.page_images()
            self.assertEqual((width, height), CLIENT_SIZE)
            self.assertEqual((x_ppi, y_ppi), ("96", "96"))  # 8.25 inches wide, as on screen
        finally:
            calculator.close()

    def test_no_default_printer_shows_the_error_box_and_the_calculator_goes_on(self):
        calculator = Calculator(PROGRAM)
        calculator.click(*QUICK_PRINT)
        self.assertTrue(wait_for(lambda: window_titled("risk")),
                        "no error box titled with the program's name")
        dismiss_box()
        self.assertTrue(wait_for(lambda: not window_titled("risk")))
        calculator.click(*OK_BUTTON)  # OK still works
        code, out = calculator.wait()
        self.assertEqual(code, 0)
        self.assertTrue(out.startswith(b"OK\r\n"))


if __name__ == "__main__":
    unittest.main()
