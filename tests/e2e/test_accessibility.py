"""The calculator as a screen-reader user meets it over the real AT-SPI bus: what the tree
tells, that the read-outs follow every move, keys and assistive tools alike, that a value set
through AT-SPI reaches the hand-off, and the events that a screen reader listens for."""

import sys
import unittest

from atspi_session import AccessibilityBus
from waits import PATIENCE, wait_for
from window_facts import TITLE
from x11_session import Calculator, clipboard, scorer_answer, take_clipboard

PROGRAM, SCORER = sys.argv[1:3]
del sys.argv[1:3]

ACCESSIBILITY_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1"}
# What each read-out shows, in the order of the hand-off lines after "OK".
READ_OUTS = ("Probability", "Exposure", "Consequence", "Risk score", "Risk category")
SLIDERS = {"Probability: debt age in months": 0, "Exposure": 1, "Consequence": 2}
LISTENED = ("object:property-change:accessible-name", "object:property-change:accessible-value",
            "object:text-changed")

bus = None
pyatspi = None
GLib = None


def setUpModule():
    global bus, pyatspi, GLib
    bus = AccessibilityBus()
    # Only now, so that the library finds this test's accessibility bus.
    import pyatspi as atspi
    from gi.repository import GLib as glib
    pyatspi, GLib = atspi, glib


def tearDownModule():
    if bus:
        bus.stop()


def pump():
    """Delivers the events that have arrived to the listeners."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def fresh(accessible):
    """The object with its cached properties dropped, so that they are asked of the program."""
    accessible.clear_cache()
    return accessible


def descendants(accessible):
    for index in range(fresh(accessible).childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def answer_lines(positions):
    """The scale labels, score and category for the positions, as the hand-off gives them."""
    return scorer_answer(SCORER, *positions).decode().split("\r\n")[1:6]


class Accessibility(unittest.TestCase):
    def setUp(self):
        take_clipboard(b"before")
        self.events = []
        self.listener = lambda event: self.events.append(
            (event.type, event.source.name, event.source.description))
        for kind in LISTENED:
            pyatspi.Registry.registerEventListener(self.listener, kind)
        self.calculator = Calculator(PROGRAM, env=ACCESSIBILITY_ON)
        self.frame = None
        if not wait_for(self._find_frame):
            self.fail("the calculator's frame is not on the accessibility bus")

    def tearDown(self):
        for kind in LISTENED:
            pyatspi.Registry.deregisterEventListener(self.listener, kind)
        self.calculator.close()
        take_clipboard()

    def _find_frame(self):
        desktop = fresh(pyatspi.Registry.getDesktop(0))
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None:
                continue
            for child_index in range(fresh(application).childCount):
                child = application.getChildAtIndex(child_index)
                if child is not None and child.name == TITLE:
                    self.frame = child
                    return True
        return False

    def _all(self, role):
        return [item for item in descendants(self.frame) if item.getRole() == role]

    def read_outs(self):
        """Each read-out's name, by what it reads out."""
        return {fresh(label).description: label.name
                for label in self._all(pyatspi.ROLE_LABEL) if label.description in READ_OUTS}

    def sliders(self):
        return {fresh(slider).name: slider for slider in self._all(pyatspi.ROLE_SLIDER)}

    def assert_read_outs_follow(self, positions):
        expected = dict(zip(READ_OUTS, (line.strip() for line in answer_lines(positions))))
        shown = {}

        def follows():
            pump()
            shown.update(self.read_outs())
            return shown == expected

        self.assertTrue(wait_for(follows), f"{shown} is not {expected}")

    def assert_heard(self, kind, name=None, description=None):
        def heard():
            pump()
            return any(event[0] == kind and (name is None or event[1] == name) and
                       (description is None or event[2] == description)
                       for event in self.events)

        self.assertTrue(wait_for(heard), f"no {kind} from {name or description}")

    def test_tree_tells_names_roles_and_the_start_read_outs(self):
        self.assertEqual(self.frame.getRole(), pyatspi.ROLE_FRAME)
        self.assert_read_outs_follow((0, 20, 40))
        self.assertEqual(self.read_outs()["Risk score"], "40")
        self.assertEqual(self.read_outs()["Risk category"], "Moderate Risk")

        sliders = self.sliders()
        self.assertEqual(set(sliders), set(SLIDERS))
        meanings = {name: fresh(slider).description for name, slider in sliders.items()}
        self.assertEqual(meanings, {"Probability: debt age in months": "<6",
                                    "Exposure": "Unconfirmed", "Consequence": "Important"})
        self.assertEqual(sliders["Exposure"].queryValue().currentValue, 20)

        bars = self._all(pyatspi.ROLE_PROGRESS_BAR)
        self.assertEqual([bar.name for bar in bars], ["Risk"])
        self.assertEqual(bars[0].queryValue().currentValue, 510)
        # Qt's bridge gives every object with a value Increase and Decrease; on the bar, which
        # shows the result, they must leave it where the recalculation put it.
        bar_actions = bars[0].queryAction()
        for index in range(bar_actions.nActions):
            bar_actions.doAction(index)
            pump()
            self.assertEqual(fresh(bars[0]).queryValue().currentValue, 510,
                             bar_actions.getName(index))

        labels = [fresh(label).name for label in self._all(pyatspi.ROLE_LABEL)]
        self.assertNotIn("", labels, "a label of blanks only is in the tree")
        self.assertEqual(labels.count("Probability"), 1)
        read_out = next(label for label in self._all(pyatspi.ROLE_LABEL)
                        if label.description == "Probability")
        headings = [target.name for relation in read_out.getRelationSet()
                    if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                    for target in (relation.getTarget(i) for i in range(relation.getNTargets()))]
        self.assertEqual(headings, ["Probability"])

    def test_read_outs_follow_a_key_move(self):
        self.assert_read_outs_follow((0, 20, 40))
        self.calculator.key("End")  # the probability slider has the focus
        self.assert_read_outs_follow((50, 20, 40))
        self.assert_heard("object:property-change:accessible-name", description="Risk score")
        self.assert_heard("object:property-change:accessible-value",
                          name="Probability: debt age in months")

    def test_values_set_through_atspi_recalculate_and_reach_the_hand_off(self):
        self.assert_read_outs_follow((0, 20, 40))
        sliders = self.sliders()
        sliders["Exposure"].queryValue().currentValue = 50
        self.assert_read_outs_follow((0, 50, 40))
        self.assert_heard("object:property-change:accessible-value", name="Exposure")
        self.assert_heard("object:property-change:accessible-name", description="Risk category")

        action = sliders["Consequence"].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        self.assertTrue(action.doAction(names.index("Increase")))
        self.assert_read_outs_follow((0, 50, 41))
        self.assertEqual(fresh(sliders["Exposure"]).description,
                         answer_lines((0, 50, 41))[1].strip())

        self.calculator.key("Return")  # OK, from the focused probability slider
        out, log = self.calculator.process.communicate(timeout=PATIENCE)
        expected = scorer_answer(SCORER, 0, 50, 41)
        self.assertEqual((self.calculator.process.returncode, out), (0, expected))
        self.assertEqual(clipboard(), expected)
        # Every event it sent fitted the object that sent it.
        self.assertNotIn(b"ValueChanged event and no ValueInterface", log)


if __name__ == "__main__":
    unittest.main()
