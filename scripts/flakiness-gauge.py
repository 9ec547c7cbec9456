"""Runs chosen tests of a build folder again and again with every core kept busy beside them,
and prints each test's failures out of its runs: a test that holds only on an idle machine
shows here.

    flakiness-gauge.py BUILD RUNS [ctest selection...]
e.g. flakiness-gauge.py build 10 -L 'xvfb|sway|mutter|kwin'. The load is stress-ng with one
worker per core, so that with ctest running a test per core the cores are oversubscribed two
to one; RISK_GAUGE_LOAD=0 runs without it."""

import collections
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree


def run_once(build, selection, report):
    """One ctest run; the result of each test in it, by name."""
    subprocess.run(["ctest", "--test-dir", build, "-j", str(os.cpu_count()),
                    "--output-junit", report, *selection],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    results = {}
    for case in ElementTree.parse(report).getroot().iter("testcase"):
        status = case.get("status")
        if status != "disabled" and case.find("skipped") is None:
            results[case.get("name")] = status == "run" and case.find("failure") is None
    return results


def main():
    build, runs, selection = os.path.abspath(sys.argv[1]), int(sys.argv[2]), sys.argv[3:]
    load = None
    if os.environ.get("RISK_GAUGE_LOAD", "1") != "0":
        load = subprocess.Popen(["stress-ng", "--cpu", str(os.cpu_count()), "--quiet"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures, counted = collections.Counter(), collections.Counter()
    try:
        with tempfile.TemporaryDirectory() as folder:
            for run in range(1, runs + 1):
                results = run_once(build, selection, os.path.join(folder, f"run{run}.xml"))
                for name, passed in results.items():
                    counted[name] += 1
                    failures[name] += not passed
                failed = sorted(name for name, passed in results.items() if not passed)
                print(f"run {run}/{runs}: {len(results)} tests, failed: {failed or 'none'}",
                      flush=True)
    finally:
        if load:
            load.terminate()
            load.wait()
    width = max((len(name) for name in counted), default=4)
    print(f"\n{'test':<{width}}  failures/runs")
    for name in sorted(counted):
        print(f"{name:<{width}}  {failures[name]}/{counted[name]}")
    return 1 if sum(failures.values()) else 0


if __name__ == "__main__":
    sys.exit(main())
