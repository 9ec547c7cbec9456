#!/usr/bin/python3
"""How long the calculator takes from OK to its exit, clipboard handed over, per session.

    bench/session_hand_off_bench.py BUILD_DIR [RUNS]        (make bench runs it)

Runs the real calculator RUNS times (default 15) in each of: Xvfb (X11 only); headless sway
with Qt on wayland (Wayland and XWayland holders); sway with Qt on xcb through XWayland (both);
sway without XWayland (Wayland only); GNOME's mutter with Qt on its default platform (wayland:
the XWayland holder, which mutter offers to Wayland clients once it has taken it up) and on xcb;
KDE Plasma's KWin on both (both holders).
Each run presses Enter (OK) and measures from the answer's first byte on standard output,
written as OK puts the text on the clipboard, to the process's exit; the target is at most
100 ms. Each run's answer is read back by the session's first reader (wl-paste or xclip).
"""

import importlib
import os
import select
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "tests", "scripts")
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from window_facts import START_ANSWER  # noqa: E402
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
    select.select([process.stdout], [], [], 30)
    first = time.monotonic_ns()
    os.waitpid(process.pid, 0)
    exited = time.monotonic_ns()
    process.returncode = 0
    process.communicate(timeout=10)
    if session.readers()[0].paste(None) != START_ANSWER:
        sys.exit("the clipboard did not hold the answer after the exit")
    return (exited - first) / 1e6


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    program = os.path.join(os.path.abspath(build), "app", "risk")
    if len(sys.argv) > 3:  # inside one session
        module, platform, name = sys.argv[3:6]
        session = importlib.import_module(module)
        held = session.hold_input()
        samples = sorted(run_once(session, program, platform) for _ in range(runs))
        if held:
            held.close()
        print(f"{name:18} ok-to-exit median {statistics.median(samples):6.1f} ms   "
              f"max {samples[-1]:6.1f} ms", flush=True)
        return
    tools = os.path.join(os.path.abspath(build), "tests", "tools")
    for name, (script, *arguments), module, platform in SESSIONS:
        subprocess.run([os.path.join(SCRIPTS, script), *arguments, sys.executable,
                        os.path.abspath(__file__), build, str(runs), module, platform, name],
                       check=True, env=dict(os.environ, QT_QPA_PLATFORM=platform,
                                            RISK_WAYLAND_CLICK=os.path.join(tools, "wayland_click"),
                                            RISK_KWIN_INPUT=os.path.join(tools, "kwin_input")))


main()
