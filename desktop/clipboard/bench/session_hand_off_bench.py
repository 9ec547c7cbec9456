#!/usr/bin/python3
"""How long the calculator takes from OK to its exit, clipboard handed over, per session.

    desktop/clipboard/bench/session_hand_off_bench.py BUILD_DIR [RUNS]

Runs the real calculator RUNS times (default 15) in each of: Xvfb (X11 only); headless sway
with Qt on wayland (Wayland and XWayland holders); sway with Qt on xcb through XWayland (both);
sway without XWayland (Wayland only). Each run presses Enter (OK) and measures from the answer's
first byte on standard output, written as OK puts the text on the clipboard, to the process's
exit; the target is at most 100 ms. Each run's answer is read back with wl-paste or xclip.
"""

import os
import select
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPTS = os.path.join(HERE, "..", "..", "..", "tests", "scripts")
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "tests", "e2e"))
SESSIONS = [("x11", "with-xvfb.sh", "24", "xcb"), ("sway+qt-wayland", "with-sway.sh", "xwayland", "wayland"),
            ("sway+qt-xcb", "with-sway.sh", "xwayland", "xcb"), ("sway-only", "with-sway.sh", "wayland", "wayland")]
OK_TEXT = b"OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n"


def run_once(program, platform):
    if os.environ.get("WAYLAND_DISPLAY"):
        from wayland_session import Calculator, wl_paste as read
        calculator = Calculator(program, platform)
    else:
        from x11_session import Calculator, clipboard as read
        calculator = Calculator(program)
    process = calculator.process
    calculator.key("Return")
    select.select([process.stdout], [], [], 30)
    first = time.monotonic_ns()
    os.waitpid(process.pid, 0)
    exited = time.monotonic_ns()
    process.returncode = 0
    process.communicate(timeout=10)
    if read() != OK_TEXT:
        sys.exit("the clipboard did not hold the answer after the exit")
    return (exited - first) / 1e6


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 15
    program = os.path.join(os.path.abspath(build), "app", "risk")
    if len(sys.argv) > 3:  # inside one session
        samples = sorted(run_once(program, sys.argv[3]) for _ in range(runs))
        print(f"{sys.argv[4]:16} ok-to-exit median {statistics.median(samples):6.1f} ms   "
              f"max {samples[-1]:6.1f} ms")
        return
    for name, script, argument, platform in SESSIONS:
        subprocess.run([os.path.join(SCRIPTS, script), argument, sys.executable, os.path.abspath(__file__),
                        build, str(runs), platform, name], check=True,
                       env=dict(os.environ, QT_QPA_PLATFORM=platform))


main()
