"""The clipboard contended, through the real window: another program takes it while the
calculator runs and after it has ended (the detached holder then ends by itself), and a
clipboard manager that never answers a hand-over (xfce4-clipman) neither holds up OK nor
loses the answer.

    test_faults_clipboard.py RISK CLOSE_WINDOW
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from fault_session import Taker, holders_on_this_display, process_running, selection_owner
from waits import PATIENCE, run, stop_process, wait_for
from window_facts import COPY_BUTTON, OK_BUTTON, START_ANSWER
from x11_session import Calculator, clipboard

PROGRAM, CLOSE_WINDOW = sys.argv[1:3]
del sys.argv[1:3]

# Qt's warning once it has waited in vain (5 s) for a clipboard manager to take the contents:
# its absence shows that the program did not wait for xfce4-clipman, which never answers.
MANAGER_WAIT = b"clipboard manager"
# A private session bus: anyone may own names and talk to anyone; no service directories.
BUS_CONFIG = """<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


class ClipboardContended(unittest.TestCase):
    def setUp(self):
        self.takers = []
        self.assertEqual(holders_on_this_display(), [], "a holder from before is still running")

    def tearDown(self):
        # Ends any holder a case left by taking the clipboard, then the takers by PID.
        if holders_on_this_display():
            self.take(b"tear-down")
            wait_for(lambda: not holders_on_this_display())
        for taker in self.takers:
            taker.end()

    def take(self, text):
        taker = Taker(text)
        self.takers.append(taker)
        return taker

    def copy_image(self, calculator):
        calculator.click(*COPY_BUTTON)
        self.assertTrue(wait_for(lambda: b"image/png" in (clipboard("TARGETS") or b"")),
                        "the image did not reach the clipboard")

    def test_taken_while_running_then_ok_hands_back_the_answer(self):
        calculator = Calculator(PROGRAM)
        try:
            self.copy_image(calculator)
            self.take(b"someone else")
            self.assertEqual(clipboard(), b"someone else")
            calculator.click(*OK_BUTTON)
            code, out = calculator.wait()
        finally:
            calculator.close()
        self.assertEqual((code, out), (0, START_ANSWER))
        self.assertEqual(clipboard(), START_ANSWER)
        self.assertEqual(len(holders_on_this_display()), 1)

    def test_taken_while_running_then_closed_leaves_the_other_programs_text(self):
        calculator = Calculator(PROGRAM)
        try:
            self.copy_image(calculator)
            taker = self.take(b"someone else")
            owner = selection_owner(b"CLIPBOARD")
            run(CLOSE_WINDOW, calculator.window)
            code, out = calculator.wait()
        finally:
            calculator.close()
        self.assertEqual((code, out), (0, b""))
        # What the other program placed is not the calculator's to hand over.
        self.assertEqual(holders_on_this_display(), [])
        self.assertEqual(selection_owner(b"CLIPBOARD"), owner)
        self.assertIsNone(taker.process.poll())
        self.assertEqual(clipboard(), b"someone else")

    def test_taken_after_the_end_the_holder_ends_by_itself(self):
        for finish in ("OK", "copy, then frame close"):
            with self.subTest(finish):
                calculator = Calculator(PROGRAM)
                try:
                    if finish == "OK":
                        calculator.click(*OK_BUTTON)
                    else:
                        self.copy_image(calculator)
                        run(CLOSE_WINDOW, calculator.window)
                    self.assertEqual(calculator.wait()[0], 0)
                finally:
                    calculator.close()
                holders = holders_on_this_display()
                self.assertEqual(len(holders), 1, "no holder serves the clipboard")
                self.assertNotEqual(clipboard("TARGETS"), None)
                self.take(b"someone else")
                self.assertTrue(wait_for(lambda: not process_running(holders[0])),
                                "the holder still runs after another program took the clipboard")
                self.assertEqual(clipboard(), b"someone else")


class ManagerThatNeverAnswers(unittest.TestCase):
    """xfce4-clipman takes the clipboard manager's selection but never answers a hand-over."""

    def setUp(self):
        if shutil.which("xfce4-clipman") is None:
            self.skipTest("xfce4-clipman is not installed (scripts/install-deps.sh installs it)")
        self.takers = []
        self.home = tempfile.mkdtemp(prefix="risk-clipman.")
        self.manager = None
        # A session bus of its own (xfce4-clipman 1.6.6 ends at once without one), which starts
        # no service, so that nothing outlives the test; on it xfce4-clipman runs on its
        # defaults, and its complaints go to /dev/null.
        config = os.path.join(self.home, "bus.conf")
        with open(config, "w") as file:
            file.write(BUS_CONFIG.format(folder=self.home))
        self.bus = subprocess.Popen(
            ["dbus-daemon", "--nofork", "--nopidfile", "--print-address=1",
             f"--config-file={config}"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        address = self.bus.stdout.readline().decode().strip()
        if not address:
            self.tearDown()
            self.fail("the session bus did not start")
        self.manager = subprocess.Popen(
            ["xfce4-clipman"], env={**os.environ, "HOME": self.home,
                                    "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
                                    "DBUS_SESSION_BUS_ADDRESS": address},
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not wait_for(lambda: selection_owner(b"CLIPBOARD_MANAGER") != 0):
            self.tearDown()
            self.fail("xfce4-clipman did not take the clipboard manager's selection")

    def tearDown(self):
        if holders_on_this_display():
            self.takers.append(Taker(b"tear-down"))
            wait_for(lambda: not holders_on_this_display())
        for taker in self.takers:
            taker.end()
        for process in (self.manager, self.bus):
            if process is not None:
                stop_process(process)
        self.bus.stdout.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def finish(self, calculator, action):
        """Runs the closing action; returns the exit code, standard output and standard error."""
        action()
        out, errors = calculator.process.communicate(timeout=PATIENCE)
        return calculator.process.returncode, out, errors

    def test_ok_ends_promptly_and_the_text_stays(self):
        calculator = Calculator(PROGRAM)
        try:
            code, out, errors = self.finish(calculator, lambda: calculator.click(*OK_BUTTON))
        finally:
            calculator.close()
        self.assertEqual((code, out), (0, START_ANSWER))
        self.assertNotIn(MANAGER_WAIT, errors, "OK waited for the clipboard manager")
        self.assertEqual(clipboard(), START_ANSWER)
        time.sleep(1)  # the manager may react to the change of owner meanwhile
        for target in ("UTF8_STRING", "STRING", "TEXT", "text/plain"):
            self.assertEqual(clipboard(target), START_ANSWER, target)

    def test_copied_image_then_frame_close_ends_promptly_and_the_image_stays(self):
        calculator = Calculator(PROGRAM)
        try:
            calculator.click(*COPY_BUTTON)
            self.assertTrue(wait_for(lambda: b"image/png" in (clipboard("TARGETS") or b"")))
            code, _, errors = self.finish(calculator,
                                          lambda: run(CLOSE_WINDOW, calculator.window))
        finally:
            calculator.close()
        self.assertEqual(code, 0)
        self.assertNotIn(MANAGER_WAIT, errors, "closing waited for the clipboard manager")
        time.sleep(1)
        self.assertEqual(clipboard("image/png")[:8], b"\x89PNG\r\n\x1a\n")


if __name__ == "__main__":
    unittest.main()
