"""OK with a standard output that nobody can use: a reader that has gone, a closed descriptor,
a full device, all three standard streams closed. The program ends with exit code 0 and the
clipboard holds the exact answer after it has ended; a copy that could not be written is
reported on standard error."""

import os
import sys
import unittest

from waits import PATIENCE
from window_facts import START_ANSWER
from x11_session import Calculator, clipboard, take_clipboard

PROGRAM = sys.argv.pop(1)

NOT_WRITTEN = b"risk: the answer is on the clipboard, not on standard output: "


def closing(*descriptors):
    """Closes the descriptors in the child, before the program starts."""
    return lambda: [os.close(descriptor) for descriptor in descriptors]


class HostileStandardOutput(unittest.TestCase):
    def setUp(self):
        take_clipboard(b"before")

    def tearDown(self):
        take_clipboard()

    def test_ok_leaves_the_answer_whatever_standard_output_is(self):
        with open("/dev/full", "wb") as full:
            cases = [
                # name, Popen options, the reader leaves at once, report on standard error
                ("reader gone", {}, True, NOT_WRITTEN + b"Broken pipe\n"),
                ("closed", {"stdout": None, "preexec_fn": closing(1)}, False, None),
                ("device full", {"stdout": full}, False,
                 NOT_WRITTEN + b"No space left on device\n"),
                ("all three closed", {"stdout": None, "stderr": None,
                                      "preexec_fn": closing(0, 1, 2)}, False, None),
            ]
            for name, options, reader_leaves, report in cases:
                with self.subTest(name):
                    take_clipboard(b"before")
                    calculator = Calculator(PROGRAM, **options)
                    self.addCleanup(calculator.close)
                    if reader_leaves:
                        calculator.process.stdout.close()
                    calculator.key("Return")  # OK: the focus is on the probability slider
                    _, errors = calculator.process.communicate(timeout=PATIENCE)
                    self.assertEqual(calculator.process.returncode, 0)
                    self.assertEqual(clipboard(), START_ANSWER)
                    if report is not None:
                        self.assertIn(report, errors)
                    elif errors is not None:
                        self.assertNotIn(NOT_WRITTEN, errors)


if __name__ == "__main__":
    unittest.main()
