"""Seeded key presses typed into the real window, followed by the window tests' model of the
focus and the positions (tests/tools/slider_keys, named by RISK_SLIDER_KEYS), then OK: the
answer the calling program reads must be the headless scorer's for the positions the model
ends on.

RISK_RANDOM_SEED sets the seed (default below); a failure names it with the keys typed."""

import os
import random
import subprocess
import sys
import unittest

from waits import stop_process
from x11_session import Calculator, clipboard, scorer_answer, take_clipboard

PROGRAM, SCORER = sys.argv[1:3]
del sys.argv[1:3]

SEED = int(os.environ.get("RISK_RANDOM_SEED", "20240917"))
KEYS_PER_RUN = 150
BATCH = 25  # keys per xdotool call

# Focus order by Tab, as the model numbers it.
ORDER = ("probability", "consequence", "exposure", "OK", "Cancel")
# The model's names of the keys that xdotool names otherwise.
MODEL_NAMES = {"Prior": "PgUp", "Next": "PgDn", "shift+Tab": "BTab"}
# Home and End less often, so that the steps before them are not all undone.
SLIDER_KEYS = {"Up": 3, "Left": 3, "Down": 3, "Right": 3, "Prior": 2, "Next": 2,
               "Home": 1, "End": 1}
BUTTON_KEYS = ("Prior", "Next", "Home", "End")  # a button leaves these alone


class Model:
    """The key model, asked key by key: the focus (an index into ORDER) and the positions of
    probability, consequence and exposure."""

    def __init__(self):
        self.tool = subprocess.Popen([os.environ["RISK_SLIDER_KEYS"]], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        self._read_state()

    def press(self, key):
        """Takes an xdotool key name."""
        self.tool.stdin.write(MODEL_NAMES.get(key, key) + "\n")
        self.tool.stdin.flush()
        self._read_state()

    def _read_state(self):
        line = self.tool.stdout.readline()
        if not line:
            raise RuntimeError("the key model ended without an answer")
        self.focus, *self.position = map(int, line.split())

    def close(self):
        self.tool.stdin.close()
        stop_process(self.tool)
        self.tool.stdout.close()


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
        try:
            keys = random_keys(rng, model, KEYS_PER_RUN)
            # OK: Return or keypad Enter on a slider, or Return on the OK button itself.
            targets = ("OK",) if finish == "ok button" else ORDER[:3]
            while ORDER[model.focus] not in targets:
                keys.append("Tab")
                model.press("Tab")
        finally:
            model.close()
        keys.append("KP_Enter" if finish == "keypad enter" else "Return")

        calculator = Calculator(PROGRAM)
        try:
            for start in range(0, len(keys), BATCH):
                calculator.key(*keys[start:start + BATCH])
            code, out = calculator.wait()
        finally:
            calculator.close()
        p, c, e = model.position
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
