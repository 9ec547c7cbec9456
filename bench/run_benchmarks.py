#!/usr/bin/python3
"""Runs every benchmark of the project and prints one table of figures against their goals.

    bench/run_benchmarks.py BUILD_DIR

Needs a display: `make bench` runs it under a private Xvfb (tests/scripts/with-xvfb.sh). The
programs find a private session bus, as in a desktop session. Every goal is a ratio against a
reference that does the least the same work needs, measured in the same run and in turns with
it, so that the goals hold on any host however its speed drifts; the times are printed beside
them for reading. Whole-process figures take the median of several runs."""

import json
import os
import statistics
import subprocess
import sys
import time

BUILD = os.path.abspath(sys.argv[1])
RISK = os.path.join(BUILD, "bin", "risk")
MINIMAL = os.path.join(BUILD, "bench", "minimal_window")
ONE_FONT = os.path.join(BUILD, "bench", "minimal_window_one_font")
SCORER = os.path.join(BUILD, "bin", "risk-score")
ROUNDS = 25
rows = []


def report(name, value, unit, goal, passed, note=""):
    rows.append((name, f"{value:.3g} {unit}", goal, "yes" if passed else "NO", note))


def google_benchmark(program, env=None):
    # Repetitions in random interleaving: each benchmark and its reference take turns.
    out = subprocess.run([program, "--benchmark_format=json", "--benchmark_repetitions=9",
                          "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true"],
                         capture_output=True, check=True, env={**os.environ, **(env or {})})
    figures = {}
    for entry in json.loads(out.stdout)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            figures[entry["run_name"]] = entry
    return figures


def scoring():
    figures = google_benchmark(os.path.join(BUILD, "bench", "bench_scoring"))
    evaluate = 1e9 / figures["EvaluateRisk"]["items_per_second"]
    precomputed = 1e9 / figures["ReadPrecomputed"]["items_per_second"]
    place = 1e9 / figures["PlaceNomogram"]["items_per_second"]
    ratio = evaluate / precomputed
    report("EvaluateRisk over all triples, against reading its results from an array", ratio, "x",
           "<= 1.5 x", ratio <= 1.5, f"{evaluate:.2f} ns against {precomputed:.2f} ns per call")
    report("PlaceNomogram, per call over all triples", place, "ns", "(no goal)", True)


def window():
    figures = google_benchmark(os.path.join(BUILD, "bench", "bench_window"),
                               {"QT_QPA_PLATFORM": "offscreen"})

    def cpu(name, unit):
        entry = figures[name]
        scale = {"ns": 1e-3, "us": 1, "ms": 1e3}[entry["time_unit"]]
        return entry["cpu_time"] * scale / {"us": 1, "ms": 1e3}[unit]

    run = cpu("RecalculationRun", "us")
    move = cpu("SliderMoveWithRepaint", "ms")
    save = cpu("WindowImageSavedAsBmp", "ms")
    whole_first = cpu("WindowImageEncodedThenSaved", "ms")
    written = cpu("BmpBytesWrittenToNewFile", "ms")
    report("Recalculation run, no painting", run, "us", "<= 50 us", run <= 50)
    report("Slider move with its repaint", move, "ms", "<= 2 ms", move <= 2)
    report("Window image to BMP file, against its bytes written to a new file in one call",
           save / written, "x", "<= 1.5 x", save / written <= 1.5,
           f"{save:.2f} ms against {written:.2f} ms")
    report("  the same with the whole BMP made in memory first", whole_first / written, "x",
           "(no goal)", True, f"{whole_first:.2f} ms")


def medians_of_turns(timer, *arguments):
    """Runs one of the timers that take turns between two programs, each line "name ms";
    returns the median of each name's times, in the order the names first appear."""
    out = subprocess.run([os.path.join(BUILD, "bench", timer), *arguments],
                         capture_output=True, check=True, text=True).stdout
    times = {}
    for line in out.splitlines():
        name, ms = line.rsplit(" ", 1)
        times.setdefault(name, []).append(float(ms))
    return [statistics.median(values) for values in times.values()]


def start_up():
    risk, minimal, one_font = medians_of_turns("map_timer", str(ROUNDS), RISK, MINIMAL, ONE_FONT)
    ratio = risk / minimal
    report("Start to window mapped, against a minimal Qt window with text in its fonts", ratio,
           "x", "<= 1.0 x", ratio <= 1.0, f"{risk:.1f} ms against {minimal:.1f} ms")
    report("  the same, against that window with all text in one font", risk / one_font, "x",
           "(no goal)", True, f"against {one_font:.1f} ms")


def wait_for_focus(window):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True)
        if focus.stdout.strip() == window:
            return
        time.sleep(0.01)
    raise RuntimeError("the calculator never got the focus")


def ok_to_exit():
    """From sending the OK key to the calculator's exit, the holder taking the clipboard; the
    start of xdotool that sends the key is counted too, so this is an upper bound."""
    times = []
    for _ in range(ROUNDS):
        process = subprocess.Popen([RISK], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "Talvoro Risk Score Calculator"], capture_output=True,
                                text=True, check=True).stdout.split()[0]
        wait_for_focus(window)
        sent = time.monotonic()
        subprocess.run(["xdotool", "key", "Return"], check=True)
        process.wait(timeout=10)
        times.append((time.monotonic() - sent) * 1e3)
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"x", check=True,
                       stderr=subprocess.DEVNULL)
    value = statistics.median(times)
    report("OK to the program's exit, clipboard handed over", value, "ms", "<= 100 ms",
           value <= 100)


def peak_memory():
    """Peak resident memory of the running calculator and of the minimal windows with text."""
    def peak(program):
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                        str(process.pid)], capture_output=True, check=True)
        time.sleep(1)
        with open(f"/proc/{process.pid}/status") as status:
            kib = next(int(line.split()[1]) for line in status if line.startswith("VmHWM"))
        process.terminate()
        process.wait()
        return kib / 1024

    risk, minimal, one_font = (statistics.median(peak(program) for _ in range(3))
                               for program in (RISK, MINIMAL, ONE_FONT))
    report("Peak memory, against the same minimal window", risk / minimal, "x",
           "<= 1.0 x", risk / minimal <= 1.0,
           f"{risk:.1f} MiB against {minimal:.1f} MiB (one font: {one_font:.1f} MiB)")


def table_against_cat():
    table = subprocess.run([SCORER, "--table"], capture_output=True, check=True).stdout
    path = os.path.join(BUILD, "bench", "table.csv")
    with open(path, "wb") as file:
        file.write(table)

    # Whole processes in turn, started without a shell, their output to /dev/null.
    scorer, cat = medians_of_turns("run_timer", "1000", os.devnull, SCORER, "--table", "--",
                                   "/bin/cat", path)
    ratio = scorer / cat
    report("risk-score --table, against cat of the same bytes", ratio, "x", "<= 1.5 x",
           ratio <= 1.5, f"{scorer:.2f} ms against {cat:.2f} ms")
    os.remove(path)


def session_bus():
    """Starts a private session bus for the programs; without one, each start would wait for
    D-Bus to launch a bus of its own."""
    daemon = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = daemon.stdout.readline().strip()
    return daemon


load_before = os.getloadavg()
bus = session_bus()
try:
    for measure in (scoring, window, start_up, ok_to_exit, peak_memory, table_against_cat):
        measure()
finally:
    bus.terminate()
    bus.wait()

widths = [max(len(row[i]) for row in rows + [("Measure", "Figure", "Goal", "Met", "")])
          for i in range(5)]
for row in [("Measure", "Figure", "Goal", "Met", "")] + rows:
    print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
# The machine may be shared: the load says how far the times are to be read.
load_after = os.getloadavg()
print(f"Load average (1, 5, 15 min): before {load_before[0]:.2f} {load_before[1]:.2f} "
      f"{load_before[2]:.2f}, after {load_after[0]:.2f} {load_after[1]:.2f} {load_after[2]:.2f}")
sys.exit(0 if all(row[3] == "yes" for row in rows) else 1)
