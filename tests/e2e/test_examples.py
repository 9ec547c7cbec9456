"""The examples for calling programs (examples/), each run as a caller runs it, against the real
calculator: the window the example opened driven with the session's own input, then the values
the example printed held against the headless scorer's answer for the positions left.

    test_examples.py DESKTOP RISK SCORER SHELL_EXAMPLE PYTHON_EXAMPLE C_EXAMPLE [unittest args]
DESKTOP names the session module: x11 (Xvfb) or sway, each started by its script in
tests/scripts. Qt's platform is RISK_TEST_PLATFORM, or Qt's own choice where that is unset or
empty. The examples find risk on PATH, or, where there is no display, take its path as their
argument."""

import os
import signal
import subprocess
import sys
import tempfile
import unittest
from dataclasses import dataclass
from typing import Optional

import desktop_case
from clipboard_readers import assert_text_everywhere
from desktop_case import DesktopCase, setUpModule, tearDownModule  # noqa: F401
from waits import PATIENCE
from window_facts import CANCEL_ANSWER
from x11_session import scorer_answer

DESKTOP, PROGRAM, SCORER, *example_paths = sys.argv[1:7]
del sys.argv[1:7]
desktop = desktop_case.choose(DESKTOP)
EXAMPLES = dict(zip(("shell", "python", "c"), example_paths))
PLATFORM = os.environ.get("RISK_TEST_PLATFORM") or None
# Every example says so, after the calculator's own line.
NO_DISPLAY = b"no display: the calculator could not open its window\n"


@dataclass
class Ending:
    keys: Optional[tuple]  # what the user types; None for a close through the frame
    positions: Optional[tuple] = None  # probability, exposure, consequence that OK hands back
    separator: str = "."  # the decimal separator of the calculator's locale, LC_ALL below
    locale: Optional[str] = None
    display: bool = True


ENDINGS = {
    # Probability down 7, then Enter on the slider: a score with a fraction, 22.8.
    "ok_after_a_move": Ending(("Down",) * 7 + ("Return",), (7, 20, 40)),
    # Probability down 5, consequence up one, then Enter on the OK button: 28,9 in German.
    "ok_in_a_decimal_comma_locale": Ending(
        ("Down",) * 5 + ("Tab", "Up", "Tab", "Tab", "Return"), (5, 20, 39), ",", "de_DE.UTF-8"),
    "cancel_after_moves": Ending(("Down", "Tab", "End", "Escape")),
    "closed_through_the_frame": Ending(None),
    "no_display": Ending(None, display=False),
}


def descendants(pid):
    """The processes under pid, read from /proc while it runs."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parents[int(entry)] = int(stat.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):  # ended meanwhile
                pass
    found, level = [], {pid}
    while level:
        level = {child for child, parent in parents.items() if parent in level}
        found += level
    return found


class ExampleRun(desktop.Calculator):
    """The example started as the session starts the calculator, whose window it then finds
    and drives: the calculator that the example started."""

    def __init__(self, example, env):
        self.closed = False
        try:
            super().__init__(example, PLATFORM, env=env)
        except BaseException:
            if hasattr(self, "process"):
                self.close()
            raise

    def close(self):
        # The calculator first, by its PID, while the example that started it still runs.
        if not self.closed and self.process.poll() is None:
            for pid in reversed(descendants(self.process.pid)):
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if not self.closed:
            self.closed = True
            super().close()


def expected_output(ending):
    """What an example prints: the answer's values, the labels without their padding, the
    score with a point; whether the clipboard held the same answer after the exit."""
    if ending.keys is None:
        return b"answer=none\n"
    if ending.positions is None:
        return b"answer=Cancel\nclipboard=same\n"
    lines = scorer_answer(SCORER, *ending.positions).decode().split("\r\n")
    values = zip(("answer", "probability", "exposure", "consequence", "score", "category"),
                 [lines[0]] + [label.rstrip(" ") for label in lines[1:4]] + lines[4:6])
    return "".join(f"{name}={value}\n" for name, value in values).encode() + b"clipboard=same\n"


def calculator_answer(ending):
    """The bytes the calculator hands back, as the scorer gives them in the ending's locale."""
    if ending.positions is None:
        return CANCEL_ANSWER
    answer = scorer_answer(SCORER, *ending.positions)
    lines = answer.split(b"\r\n")
    lines[4] = lines[4].replace(b".", ending.separator.encode())
    return b"\r\n".join(lines)


class Examples(DesktopCase):
    def setUp(self):
        super().setUp()
        self.example = None

    def tearDown(self):
        if self.example:
            self.example.close()
        super().tearDown()

    def check(self, example, ending):
        if not ending.display:
            return self.check_without_display(example)
        locale = {"LC_ALL": ending.locale} if ending.locale else {}
        path = os.path.dirname(PROGRAM) + os.pathsep + os.environ.get("PATH", "")
        self.example = ExampleRun(EXAMPLES[example], {"PATH": path, **locale})
        if ending.keys is None:
            self.example.close_frame()
        else:
            self.example.key(*ending.keys)
        code, printed = self.example.wait()
        errors = self.example.errors
        self.assertEqual((code, printed), (0, expected_output(ending)),
                         f"standard error {errors!r}")
        if ending.keys is None:
            self.assertEqual(desktop.readers()[0].paste(None), b"before")
        else:
            # What the example compared with: the answer in the locale's own form.
            assert_text_everywhere(self, desktop.readers(), calculator_answer(ending))

    def check_without_display(self, example):
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
        with tempfile.TemporaryDirectory() as runtime:
            env["XDG_RUNTIME_DIR"] = runtime
            ended = subprocess.run([EXAMPLES[example], PROGRAM], env=env, capture_output=True,
                                   timeout=PATIENCE)
        self.assertEqual(ended.returncode, 1, ended.stderr)
        self.assertEqual(ended.stdout, b"")
        lines = ended.stderr.splitlines(keepends=True)
        self.assertEqual(lines[0], b"risk: no display: DISPLAY is not set\n")
        self.assertEqual(len(lines), 2, ended.stderr)
        self.assertTrue(lines[1].endswith(b": " + NO_DISPLAY), ended.stderr)


for example_name in EXAMPLES:
    for ending_name, ending_case in ENDINGS.items():
        setattr(Examples, f"test_{example_name}_{ending_name}",
                lambda self, e=example_name, n=ending_case: self.check(e, n))


if __name__ == "__main__":
    unittest.main()
