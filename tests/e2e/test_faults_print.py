"""Quick Print from the real window while the print system fails: the printer disabled,
rejecting jobs or removed after a first print; the scheduler stopped; the scheduler hung
(SIGSTOP), which must never freeze the window: the sliders, OK and Cancel keep working, a
second Quick Print meanwhile says "Printing in progress", and OK or Cancel still hand off and
end the program at once.

    with-cupsd.sh test_faults_print.py RISK BOX_LOG_PLUGINS RISK_SCORE [TestClass]

Each class changes the scheduler for good (stopped, hung), so each runs under a scheduler of
its own (one CTest entry per class).
"""

import os
import signal
import sys
import unittest

from fault_session import Boxes, box_log_env, dismiss_box, process_running
from pdf_printer import PDF, add_printer, jobs, print_system_state, printed, remove_printers
from waits import run, wait_for
from window_facts import CANCEL_ANSWER, CANCEL_BUTTON, OK_BUTTON, QUICK_PRINT
from x11_session import Calculator, clipboard, scorer_answer

PROGRAM, PLUGINS, SCORER = sys.argv[1:4]
del sys.argv[1:4]

CUPSD = int(os.environ["RISK_CUPSD_PID"])

NOT_VALID = "Printer selected is not valid."
NO_DEFAULT = "There is no default printer currently selected."
IN_PROGRESS = "Printing in progress."
# Not a wait but the bound this check is about: below the time a hung scheduler holds a request
# (over 40 s), so that a program that waited for the print thread fails here, and far above
# what ending takes on a busy machine.
AT_ONCE = 30


class PrintSession(unittest.TestCase):
    def start(self):
        self.calculator = Calculator(PROGRAM, env=box_log_env(PLUGINS))
        self.addCleanup(self.calculator.close)
        self.boxes = Boxes(self.calculator)
        return self.calculator

    def print_and_wait_for_the_page(self):
        if os.path.exists(PDF):
            os.remove(PDF)
        self.calculator.click(*QUICK_PRINT)
        if not wait_for(printed):
            self.fail("the page was not printed: " + print_system_state())
        self.boxes.expect_none(0.2)

    def print_expecting_box(self, text):
        self.calculator.click(*QUICK_PRINT)
        self.assertEqual(self.boxes.next(), ("shown", "risk", text))
        dismiss_box()
        self.assertEqual(self.boxes.next()[0], "closed")

    def ok_hands_back(self, probability=0, exposure=20, consequence=40):
        self.calculator.click(*OK_BUTTON)
        code, out = self.calculator.wait(timeout=AT_ONCE)
        answer = scorer_answer(SCORER, probability, exposure, consequence)
        self.assertEqual((code, out), (0, answer))
        self.assertEqual(clipboard(), answer)


class PrinterFaults(PrintSession):
    """After a first page, the printer fails; once it is back, Quick Print works again."""

    CASES = [
        ("disabled", ["cupsdisable", "pdf"], ["cupsenable", "pdf"]),
        ("rejecting jobs", ["cupsreject", "pdf"], ["cupsaccept", "pdf"]),
        ("removed", ["lpadmin", "-x", "pdf"], None),
    ]

    def tearDown(self):
        remove_printers()

    def test_each_fault_gives_the_box_and_the_calculator_goes_on(self):
        for name, fault, mend in self.CASES:
            with self.subTest(name):
                add_printer()
                self.start()
                self.print_and_wait_for_the_page()
                run(*fault)
                os.remove(PDF)
                self.print_expecting_box(NOT_VALID)
                self.assertEqual(jobs(), b"", "a job was left for the failed printer")
                self.assertFalse(os.path.exists(PDF))
                if mend:
                    run(*mend)
                else:
                    add_printer()
                self.print_and_wait_for_the_page()
                self.ok_hands_back()
                remove_printers()


class SchedulerStopped(PrintSession):
    def test_stopped_between_two_prints_and_before_the_first(self):
        add_printer()
        self.start()
        self.print_and_wait_for_the_page()
        os.kill(CUPSD, signal.SIGTERM)
        self.assertTrue(wait_for(lambda: not process_running(CUPSD)),
                        "cupsd did not stop")
        self.print_expecting_box(NOT_VALID)
        self.ok_hands_back()

        self.start()
        self.print_expecting_box(NO_DEFAULT)
        self.ok_hands_back()


class SchedulerHung(PrintSession):
    """A print hangs in the print system; the window must not."""

    def setUp(self):
        add_printer()
        self.addCleanup(remove_printers)

    def hang(self):
        os.kill(CUPSD, signal.SIGSTOP)
        self.addCleanup(os.kill, CUPSD, signal.SIGCONT)

    def start_hung_print(self, after_a_page):
        self.start()
        if after_a_page:
            self.print_and_wait_for_the_page()
        self.hang()
        self.calculator.click(*QUICK_PRINT)
        self.boxes.expect_none(1)  # still handing the job over

    def test_window_goes_on_and_ok_ends_at_once(self):
        for after_a_page in (False, True):
            with self.subTest("after a page" if after_a_page else "first print"):
                self.start_hung_print(after_a_page)
                self.print_expecting_box(IN_PROGRESS)
                # The sliders: probability down 3, consequence (next in tab order) to the top.
                self.calculator.key("Down", "Down", "Down", "Tab", "Home")
                self.ok_hands_back(probability=3, consequence=0)
                os.kill(CUPSD, signal.SIGCONT)
                self.assertTrue(wait_for(lambda: jobs() == b""))

    def test_once_the_print_system_is_back_the_page_comes_and_the_next_print_works(self):
        if os.path.exists(PDF):
            os.remove(PDF)
        self.start_hung_print(after_a_page=False)
        os.kill(CUPSD, signal.SIGCONT)
        if not wait_for(printed):
            self.fail("the held-up page never came: " + print_system_state())
        self.boxes.expect_none(0.2)
        self.print_and_wait_for_the_page()
        self.ok_hands_back()

    def test_cancel_ends_at_once(self):
        self.start_hung_print(after_a_page=False)
        self.calculator.key("End")  # whatever the sliders
        self.calculator.click(*CANCEL_BUTTON)
        code, out = self.calculator.wait(timeout=AT_ONCE)
        self.assertEqual((code, out), (0, CANCEL_ANSWER))
        self.assertEqual(clipboard(), CANCEL_ANSWER)


if __name__ == "__main__":
    unittest.main()
