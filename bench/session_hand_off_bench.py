#!/usr/bin/python3
"""How long the calculator takes from OK to its exit, clipboard handed over, per session.

    bench/session_hand_off_bench.py BUILD_DIR [RUNS]        (make bench runs it)

Runs the real calculator RUNS times (default 15) in each of: Xvfb (X11 only); headless sway
with Qt on wayland (Wayland and XWayland holders); sway with Qt on xcb through XWayland (both);
sway without XWayland (Wayland only); GNOME's mutter with Qt on its default platform (wayland:
the XWayland holder, which mutter offers to Wayland clients once it has taken it up) and on xcb;
KDE Plasma's KWin on both (both holders).
Each run presses Enter (OK) and measures from the answer's first byte on standard output,
written as OK puts the text on the clipboard, to the process's exit; the goal is a median of at
most 100 ms. Each run must end with exit code 0 and leave the answer for the session's first
reader (wl-paste or xclip). Exits with 1 when a session misses the goal or a run goes wrong.
The end-to-end tests' folder and tests/support are on the Python path (make bench puts them).
"""

import importlib
import os
import select
import statistics
import subprocess
import sys
import time

from waits import PATIENCE
from window_facts import START_ANSWER

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "scripts")
GOAL_MS = 100
# Name, the session's script and its arguments, the session module of tests/e2e, Qt's platform
# ("" for Qt's own choice).
SESSIONS = [("x11", ["with-xvfb.sh", "24"], "x11_session", "xcb"),
            ("sway+qt-wayland", ["with-sway.sh", "xwayland"], "wayland_session", "wayland"),
            ("sway+qt-xcb", ["with-sway.sh", "xwayland"], "wayland_session", "xcb"),
            ("sway-only", ["with-sway.sh", "wayland"], "wayland_session", "wayland"),
            ("mutter+qt-default", ["with-mutter.sh"], "mutter_session", ""),
            ("mutter+qt-xcb", ["with-mutter.sh"], "mutter_session", "xcb"),
            ("kwin+qt-default", ["with-kwin.sh"], "kwin_session", ""),
            ("kwin+qt-xcb", ["with-kwin.sh"], "kwin_session", "xcb")]


def run_once(session, program, platform):
    calculator = session.Calculator(program, platform or None)
    process = calculator.process
    calculator.key("Return")
    if not select.select([process.stdout], [], [], PATIENCE)[0]:
        sys.exit("the calculator wrote no answer")
    first = time.monotonic_ns()
    _, status = os.waitpid(process.pid, 0)
    exited = time.monotonic_ns()
    process.returncode = os.waitstatus_to_exitcode(status)
    out, errors = process.communicate(timeout=PATIENCE)
    if process.returncode != 0:
        sys.exit(f"the calculator ended with {process.returncode}: {errors!r}")
    if session.readers()[0].paste(None) != START_ANSWER:
        sys.exit("the clipboard did not hold the answer after the exit")
    return (exited - first) / 1e6


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    program = os.path.join(os.path.abspath(build), "bin", "risk")
    if len(sys.argv) > 3:  # inside one session
        module, platform, name = sys.argv[3:6]
        session = importlib.import_module(module)
        held = session.hold_input()
        samples = sorted(run_once(session, program, platform) for _ in range(runs))
        if held:
            held.close()
        median = statistics.median(samples)
        met = median <= GOAL_MS
        print(f"{name:18} ok-to-exit median {median:6.1f} ms   max {samples[-1]:6.1f} ms   "
              f"goal <= {GOAL_MS} ms: {'yes' if met else 'NO'}", flush=True)
        sys.exit(0 if met else 1)
    tools = os.path.join(os.path.abspath(build), "tests", "tools")
    missed = []
    for name, (script, *arguments), module, platform in SESSIONS:
        done = subprocess.run([os.path.join(SCRIPTS, script), *arguments, sys.executable,
                               os.path.abspath(__file__), build, str(runs), module, platform,
                               name],
                              env=dict(os.environ, QT_QPA_PLATFORM=platform,
                                       RISK_WAYLAND_CLICK=os.path.join(tools, "wayland_click"),
                                       RISK_WAYLAND_KEYS=os.path.join(tools, "wayland_keys"),
                                       RISK_KWIN_INPUT=os.path.join(tools, "kwin_input")))
        if done.returncode != 0:
            missed.append(name)
    if missed:
        sys.exit(f"missed the goal or went wrong: {', '.join(missed)}")


main()
