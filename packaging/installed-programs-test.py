"""The installed programs as a user finds them on the PATH: risk-score's six lines, and the
calculator's answer after Return, on its standard output and on the clipboard, where the
installed holder keeps it after the calculator has ended. Runs under with-xvfb.sh, with the
end-to-end tests' folder on the Python path."""

import os
import shutil
import subprocess
import unittest

from fault_session import process_running
from waits import PATIENCE, wait_for
from window_facts import START_ANSWER
from x11_session import Calculator, clipboard

HOLDER = "/usr/libexec/risk/risk-clipboard-holder"


def holders():
    """PIDs of the installed holder serving this display."""
    display = os.environ["DISPLAY"]
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") != HOLDER:
                continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue  # gone meanwhile, or not ours to read
        if any(v in (f"DISPLAY={display}".encode(), f"DISPLAY={display}.0".encode())
               for v in variables):
            found.append(int(entry))
    return found


class InstalledPrograms(unittest.TestCase):
    def test_both_programs_are_on_the_path(self):
        for program in ("risk", "risk-score"):
            self.assertEqual(shutil.which(program), f"/usr/bin/{program}")

    def test_scorer_gives_the_start_lines(self):
        scored = subprocess.run(["risk-score", "0", "20", "40"], capture_output=True,
                                timeout=PATIENCE)
        self.assertEqual((scored.returncode, scored.stdout),
                         (0, START_ANSWER.replace(b"\r\n", b"\n")))

    def test_answer_is_kept_by_the_installed_holder(self):
        calculator = Calculator("risk")
        try:
            calculator.key("Return")  # once the window has the focus: on the probability slider
            ending = calculator.wait()
        finally:
            calculator.close()
        self.assertEqual(ending, (0, START_ANSWER), f"its errors: {calculator.errors!r}")
        self.assertEqual(clipboard(), START_ANSWER)
        # The holder that keeps the answer is the installed one, found beside /usr/bin/risk.
        pids = holders()
        self.assertEqual(len(pids), 1, f"processes of {HOLDER} serving this display")
        # Another program takes the clipboard: the holder has nothing left to serve and ends.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"someone else",
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                       timeout=PATIENCE)
        ended = wait_for(lambda: not process_running(pids[0]))
        if not ended:
            os.kill(pids[0], 9)
        self.assertTrue(ended, "the holder did not end when another program took the clipboard")


if __name__ == "__main__":
    unittest.main()
