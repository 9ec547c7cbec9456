"""A start with no display to open: one line on standard error names what is missing and the
display that was tried, and the program ends with exit code 1, not by an abort; it shows no
window and writes nothing to standard output.

    test_no_display.py RISK
"""

import os
import subprocess
import sys
import tempfile
import unittest

from waits import PATIENCE

PROGRAM = sys.argv.pop(1)


def dead_x_display():
    """A display number with no server behind it."""
    number = 900
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


class NoDisplay(unittest.TestCase):
    def test_one_line_names_the_missing_display(self):
        x = dead_x_display()
        wayland = "wayland-risk-gone"
        with tempfile.TemporaryDirectory() as runtime:  # a session whose socket is gone
            cases = [
                # name, environment (None: unset), arguments, the line
                ("DISPLAY unset", {}, [], "DISPLAY is not set"),
                ("DISPLAY empty", {"DISPLAY": ""}, [], "DISPLAY is empty"),
                ("no server", {"DISPLAY": x}, [], f'cannot open the X display "{x}"'),
                ("a name that would drive the terminal", {"DISPLAY": x + "\x1b[2J"}, [],
                 f'cannot open the X display "{x}?[2J"'),
                ("-display names no server", {"DISPLAY": None}, ["-display", x],
                 f'cannot open the X display "{x}"'),
                ("Wayland session gone", {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": wayland,
                                          "DISPLAY": x},
                 [], f'cannot connect to the Wayland display "{wayland}"; '
                     f'cannot open the X display "{x}"'),
                ("Wayland only", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": wayland}, [],
                 f'cannot connect to the Wayland display "{wayland}"'),
            ]
            for name, settings, arguments, missing in cases:
                with self.subTest(name):
                    env = {key: value for key, value in os.environ.items()
                           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                                          "XDG_SESSION_TYPE")}
                    env["XDG_RUNTIME_DIR"] = runtime
                    env.update({key: value for key, value in settings.items() if value is not None})
                    result = subprocess.run([PROGRAM, *arguments], env=env, capture_output=True,
                                            timeout=PATIENCE)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr.decode(), f"risk: no display: {missing}\n")
                    self.assertEqual(result.stdout, b"")


if __name__ == "__main__":
    unittest.main()
