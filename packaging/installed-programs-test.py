"""The installed programs as a user finds them on the PATH: risk-score's six lines, and the
calculator's answer after Return, on its standard output and on the clipboard, where the
installed holder keeps it after the calculator has ended. Runs under with-xvfb.sh.
    installed-programs-test.py E2E_DIR"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, sys.argv[1])
from x11_session import Calculator, clipboard  # noqa: E402

HOLDER = "/usr/libexec/risk/risk-clipboard-holder"
START_LINES = [b"OK", b"<6            ", b"Unconfirmed", b"Important", b"40", b"Moderate Risk"]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def holders():
    """PIDs of the installed holder serving this display."""
    display = os.environ["DISPLAY"]
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink(f"/proc/{entry}/exe") != HOLDER:
                continue
            with open(f"/proc/{entry}/environ", "rb") as environ:
                variables = environ.read().split(b"\0")
        except OSError:
            continue  # gone meanwhile, or not ours to read
        if any(v in (f"DISPLAY={display}".encode(), f"DISPLAY={display}.0".encode())
               for v in variables):
            found.append(int(entry))
    return found


def running(pid):
    """True until the process has ended (a zombie has ended too)."""
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] != "Z"
    except OSError:
        return False


def main():
    for program in ("risk", "risk-score"):
        check(shutil.which(program) == f"/usr/bin/{program}",
              f"{program} on the PATH is {shutil.which(program)}, not /usr/bin/{program}")

    scored = subprocess.run(["risk-score", "0", "20", "40"], capture_output=True, timeout=10)
    check((scored.returncode, scored.stdout) == (0, b"\n".join(START_LINES) + b"\n"),
          f"risk-score 0 20 40 gave {scored.returncode} and {scored.stdout!r}")

    answer = b"\r\n".join(START_LINES) + b"\r\n"
    calculator = Calculator("risk")
    try:
        calculator.key("Return")  # once the window has the focus: on the probability slider
        out, err = calculator.process.communicate(timeout=15)
        code = calculator.process.returncode
    finally:
        calculator.close()
    check((code, out) == (0, answer), f"risk gave {code} and {out!r}; its errors: {err!r}")
    check(clipboard() == answer, f"the clipboard holds {clipboard()!r}")

    # The holder that keeps the answer is the installed one, found beside /usr/bin/risk.
    pids = holders()
    check(len(pids) == 1, f"{len(pids)} processes of {HOLDER} serve this display")
    # Another program takes the clipboard: the holder has nothing left to serve and ends.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=b"someone else",
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=10)
    deadline = time.monotonic() + 10
    while pids and time.monotonic() < deadline:
        pids = [pid for pid in pids if running(pid)]
        time.sleep(0.05)
    check(not pids, "the holder did not end when another program took the clipboard")
    for pid in pids:
        os.kill(pid, 9)

    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
