#!/usr/bin/python3
"""How long the end of the program takes with the clipboard handed to the holder.

    desktop/clipboard/bench/hand_off_bench.py BUILD_DIR [RUNS]

Runs clipboard_probe (built in BUILD_DIR) RUNS times (default 30) for the OK text and for a
792 x 573 window image (PNG and 32-bit BMP, both above the INCR size), each under a private
Xvfb with no clipboard manager, and prints per case:
  ok-to-exit  from placing the contents (the OK click's copy) to the process's exit, as the
              calling program sees it; the target is at most 100 ms
  hand-off    HandClipboardToHolders() alone: start the holder, wait until it owns CLIPBOARD,
              let Qt notice
Each run is followed by a read of the clipboard (which must give the bytes back) and by another
program taking the clipboard, which ends that run's holder.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
WITH_XVFB = os.path.join(HERE, "..", "..", "..", "tests", "scripts", "with-xvfb.sh")
OK_TEXT = b"OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n"


def run_once(probe, mode, files, expected):
    probe_run = subprocess.Popen([probe, "--timing", mode, *files], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE,
                                 env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    # Measured at the exit itself, before the pipes are read to their end.
    os.waitpid(probe_run.pid, 0)
    exited = time.clock_gettime_ns(time.CLOCK_MONOTONIC)
    probe_run.returncode = 0
    output, errors = probe_run.communicate(timeout=10)
    timings = dict(line.split() for line in errors.decode().splitlines()
                   if line.split() and line.split()[0].endswith("-ns"))
    read = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", expected[0]],
                          capture_output=True, timeout=10).stdout
    if read != expected[1]:
        sys.exit(f"{mode}: the clipboard did not hold the contents after the exit")
    taker = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    taker.stdin.write(b"x")
    taker.stdin.close()
    holder = int(output)
    deadline = time.monotonic() + 5
    while os.path.exists(f"/proc/{holder}") and time.monotonic() < deadline:
        with open(f"/proc/{holder}/stat") as stat:
            if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                break
        time.sleep(0.005)
    taker.terminate()
    taker.wait(timeout=5)
    return (exited - int(timings["placed-at-ns"])) / 1e6, int(timings["hand-off-ns"]) / 1e6


def report(name, samples):
    for column, values in (("ok-to-exit", [s[0] for s in samples]),
                           ("hand-off", [s[1] for s in samples])):
        values = sorted(values)
        print(f"{name:6} {column:11} median {statistics.median(values):7.1f} ms   "
              f"p90 {values[int(len(values) * 0.9) - 1]:7.1f} ms   max {values[-1]:7.1f} ms")


def main():
    build, runs = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 30
    if "RISK_BENCH_UNDER_XVFB" not in os.environ:
        os.environ["RISK_BENCH_UNDER_XVFB"] = "1"
        os.execv(WITH_XVFB,
                 [WITH_XVFB, "24", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
    probe = os.path.join(os.path.abspath(build), "desktop", "clipboard", "tests", "clipboard_probe")
    from PIL import Image
    with tempfile.TemporaryDirectory() as folder:
        text, png, bmp = (os.path.join(folder, name)
                          for name in ("ok.txt", "window.png", "window.bmp"))
        with open(text, "wb") as file:
            file.write(OK_TEXT)
        window = Image.frombytes("RGB", (792, 573), os.urandom(792 * 573 * 3))
        window.save(png, "PNG")
        window.convert("RGBA").save(bmp, "BMP")
        with open(bmp, "rb") as file:
            bmp_bytes = file.read()
        print(f"{runs} runs each; image: PNG {os.path.getsize(png)} bytes, "
              f"BMP {len(bmp_bytes)} bytes")
        report("text", [run_once(probe, "text", [text], ("UTF8_STRING", OK_TEXT))
                        for _ in range(runs)])
        report("image", [run_once(probe, "image", [png, bmp], ("image/bmp", bmp_bytes))
                         for _ in range(runs)])


main()
