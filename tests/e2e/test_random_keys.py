"""Seeded key presses typed into the real window, followed by the test's own model of the
focus and the positions, then OK: the answer the calling program reads must be the headless
scorer's for the positions the model ends on.

RISK_RANDOM_SEED sets the seed (default below); a failure names it with the keys typed."""

import os
import random
import sys
import unittest

from x11_session import Calculator, clipboard, scorer_answer, take_clipboard

PROGRAM, SCORER = sys.argv[1:3]
del sys.argv[1:3]

SEED = int(os.environ.get("RISK_RANDOM_SEED", "20240917"))
KEYS_PER_RUN = 150
BATCH = 25  # keys per xdotool call

# Focus order by Tab; the positions at start, as the layout sets them.
ORDER = ("probability", "consequence", "exposure", "OK", "Cancel")
START = {"probability": 0, "consequence": 40, "exposure": 20}
STEPS = {"Up": -1, "Left": -1, "Down": 1, "Right": 1, "Prior": -2, "Next": 2}
# Home and End less often, so that the steps before them are not all undone.
SLIDER_KEYS = {"Up": 3, "Left": 3, "Down": 3, "Right": 3, "Prior": 2, "Next": 2,
               "Home": 1, "End": 1}
BUTTON_KEYS = ("Prior", "Next", "Home", "End")  # a button leaves these alone


class Model:
    def __init__(self):
        self.focus = 0
        self.position = dict(START)

    def press(self, key):
        if key == "Tab":
            self.focus = (self.focus + 1) % len(ORDER)
        elif key == "shift+Tab":
            self.focus = (self.focus - 1) % len(ORDER)
        elif self.focus < 3:
            name = ORDER[self.focus]
            if key == "Home":
                self.position[name] = 0
            elif key == "End":
                self.position[name] = 50
            else:
                self.position[name] = min(50, max(0, self.position[name] + STEPS[key]))


def random_keys(rng, model, count):
    """Keys for the focused control, with Tab and Shift+Tab moving the focus about."""
    keys = []
    for _ in range(count):
        if rng.random() < 0.25:
            key = rng.choice(("Tab", "shift+Tab"))
        elif model.focus < 3:
            key = rng.choices(list(SLIDER_KEYS), weights=list(SLIDER_KEYS.values()))[0]
        else:
            key = rng.choice(BUTTON_KEYS)
        model.press(key)
        keys.append(key)
    return keys


class RandomKeys(unittest.TestCase):
    def setUp(self):
        take_clipboard(b"before")

    def tearDown(self):
        take_clipboard()

    def run_session(self, seed, finish):
        rng = random.Random(seed)
        model = Model()
        keys = random_keys(rng, model, KEYS_PER_RUN)
        # OK: Return or keypad Enter on a slider, or Return on the OK button itself.
        targets = ("OK",) if finish == "ok button" else tuple(START)
        while ORDER[model.focus] not in targets:
            keys.append("Tab")
            model.press("Tab")
        keys.append("KP_Enter" if finish == "keypad enter" else "Return")

        calculator = Calculator(PROGRAM)
        try:
            for start in range(0, len(keys), BATCH):
                calculator.key(*keys[start:start + BATCH])
            code, out = calculator.wait(timeout=30)
        finally:
            calculator.close()
        p, c, e = (model.position[n] for n in ("probability", "consequence", "exposure"))
        expected = scorer_answer(SCORER, p, e, c)
        replay = (f"seed {seed}, {finish}: the model ends at P={p} E={e} C={c} "
                  f"after {' '.join(keys)}")
        self.assertEqual(code, 0, replay)
        self.assertEqual(out, expected, replay)
        self.assertEqual(clipboard(), expected, replay)

    def test_return_on_a_slider(self):
        self.run_session(SEED, "return")

    def test_keypad_enter_on_a_slider(self):
        self.run_session(SEED + 1, "keypad enter")

    def test_return_on_the_ok_button(self):
        self.run_session(SEED + 2, "ok button")


if __name__ == "__main__":
    unittest.main()
