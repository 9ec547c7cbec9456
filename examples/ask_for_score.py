#!/usr/bin/python3
"""Asks the user for a risk score through the calculator window, as a calling program would.

    python3 examples/ask_for_score.py [PATH_OF_RISK]      (risk on PATH without it)

Prints name=value lines: answer=OK with the five values, answer=Cancel, or answer=none when the
window was closed through its frame; after OK or Cancel, whether the clipboard held the same
answer after the exit. Exit code 0 once the window has ended, 1 when there was no display, 2 on
any other failure. Standard library only."""

import os
import re
import subprocess
import sys
from dataclasses import dataclass
from typing import Optional

# The digits are ASCII; between them stands the decimal separator of the user's regional
# settings, which may be more than one character.
SCORE = re.compile(r"([0-9]+)(?:[^0-9]+([0-9]+))?")


class AnswerError(Exception):
    pass


@dataclass
class Answer:
    outcome: str  # "OK", "Cancel", or "none" when the window was closed through its frame
    probability: Optional[str] = None
    exposure: Optional[str] = None
    consequence: Optional[str] = None
    score: Optional[float] = None
    score_text: Optional[str] = None  # the score as written, in the user's own form
    category: Optional[str] = None


def parse_answer(raw):
    """The answer's six lines (or one, for Cancel), each ended by CR LF."""
    if raw == b"":
        return Answer("none")
    if not raw.endswith(b"\r\n"):
        raise AnswerError("the answer's last line does not end in CR LF")
    lines = raw[:-2].decode("utf-8").split("\r\n")
    if lines == ["Cancel"]:
        return Answer("Cancel")
    if len(lines) != 6 or lines[0] != "OK":
        raise AnswerError(f"the answer is neither OK nor Cancel: {raw!r}")
    _, probability, exposure, consequence, score_text, category = lines
    score = SCORE.fullmatch(score_text)
    if not score:
        raise AnswerError(f"the score {score_text!r} is not a number")
    whole, fraction = score.groups()
    # The labels are padded with blanks to a fixed width; a caller wants the words.
    return Answer("OK", probability.rstrip(" "), exposure.rstrip(" "), consequence.rstrip(" "),
                  float(f"{whole}.{fraction or 0}"), score_text, category)


def read_clipboard():
    """The clipboard's text after the calculator has ended; None when it cannot be read."""
    if os.environ.get("WAYLAND_DISPLAY"):
        command = ["wl-paste", "-n"]
    else:
        command = ["xclip", "-selection", "clipboard", "-o"]
    try:
        read = subprocess.run(command, stdout=subprocess.PIPE, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        return None
    return read.stdout if read.returncode == 0 else None


def main():
    risk = sys.argv[1] if len(sys.argv) > 1 else "risk"
    try:
        # Standard error stays the caller's: the calculator's own messages go there.
        run = subprocess.run([risk], stdout=subprocess.PIPE)
    except OSError as error:
        sys.exit(f"ask_for_score.py: cannot start {risk}: {error}")
    if run.returncode == 1:
        print("ask_for_score.py: no display: the calculator could not open its window",
              file=sys.stderr)
        return 1
    if run.returncode != 0:
        print(f"ask_for_score.py: {risk} ended with exit code {run.returncode}", file=sys.stderr)
        return 2
    try:
        answer = parse_answer(run.stdout)
    except (AnswerError, UnicodeDecodeError) as error:
        print(f"ask_for_score.py: {error}", file=sys.stderr)
        return 2

    print(f"answer={answer.outcome}")
    if answer.outcome == "OK":
        print(f"probability={answer.probability}")
        print(f"exposure={answer.exposure}")
        print(f"consequence={answer.consequence}")
        print(f"score={answer.score:g}")
        print(f"category={answer.category}")
    if answer.outcome == "none":
        return 0  # the clipboard was left as it was
    # The same text stays on the clipboard after the exit, for callers that cannot read the
    # program's standard output.
    clipboard = read_clipboard()
    if clipboard is None:
        print("clipboard=unread")
    else:
        print("clipboard=" + ("same" if clipboard == run.stdout else "different"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
