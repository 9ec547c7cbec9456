#!/usr/bin/python3
"""The Wayland holder as a Wayland reader sees it, under a private headless sway.

    wayland_holder_test.py HOLDER PROBE   (under tests/scripts/with-sway.sh wayland)

Every holder a case starts ends before the case returns: another client takes the selection.
"""

import os
import subprocess
import sys
import tempfile
import time

from holder_start import OK_TEXT, check, failures, payload, start_holder, wait_ended

HOLDER, PROBE = os.path.realpath(sys.argv[1]), sys.argv[2]
TEXT_TYPES = ["text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"]


def paste(mime=None):
    done = subprocess.run(["wl-paste", "-n"] + (["-t", mime] if mime else []), capture_output=True,
                          timeout=20)
    return done.stdout if done.returncode == 0 else None


def types():
    done = subprocess.run(["wl-paste", "-l"], capture_output=True, timeout=20)
    return done.stdout.decode().split("\n")[:-1] if done.returncode == 0 else None


def take_selection():
    """Another client takes the selection (wl-copy serves it until the compositor ends)."""
    subprocess.run(["wl-copy", "someone else"], check=True, timeout=20)


def hold(targets):
    """A holder started by hand with these types; its PID once it has the selection."""
    code, answer = start_holder(HOLDER, payload(targets))
    check(code == 0 and answer.startswith("OK "), f"answer {answer!r}")
    return int(answer.split()[1]) if answer.startswith("OK ") else None


# Text as the program hands it over: every type with the exact bytes, 8-bit text that is no
# UTF-8 too.
for text in (OK_TEXT, b"Gro\xdf\r\n\xe4\xf6\xfc \r\n"):
    pid = hold([(mime.encode(), text) for mime in TEXT_TYPES])
    if pid:
        check(types() == TEXT_TYPES, f"types {types()}")
        for mime in TEXT_TYPES:
            check(paste(mime) == text, f"{mime}: {paste(mime)!r}")
        take_selection()
        check(wait_ended(pid, 10), "the holder still runs after another client took the selection")

# The program's end on Qt's wayland platform, also where Qt never hears that it lost the
# selection (the probe has had no input event, so the compositor never took Qt's own).
with tempfile.NamedTemporaryFile() as file:
    file.write(OK_TEXT)
    file.flush()
    done = subprocess.run([PROBE, "text", file.name], capture_output=True, timeout=30,
                          env=dict(os.environ, QT_QPA_PLATFORM="wayland"))
    pid = int(done.stdout) if done.stdout.strip().isdigit() else None
    if check(done.returncode == 0 and pid, f"probe: {done.returncode} {done.stdout!r} {done.stderr!r}"):
        check(types() == TEXT_TYPES and paste() == OK_TEXT, f"after the probe: {types()} {paste()!r}")
        take_selection()
        check(wait_ended(pid, 10), "the probe's holder still runs after another client took the selection")

# An image of megabytes; a reader that stops reading holds up no other reader.
png, bmp = os.urandom(300_000), os.urandom(1_815_318)
pid = hold([(b"image/png", png), (b"image/bmp", bmp)])
if pid:
    check(types() == ["image/png", "image/bmp"], f"image types {types()}")
    stalled = subprocess.Popen(["wl-paste", "-n", "-t", "image/bmp"], stdout=subprocess.PIPE)
    try:
        time.sleep(0.5)  # its pipe fills and it stops reading
        check(paste("image/bmp") == bmp, "image/bmp differs while another reader stalls")
        check(paste("image/png") == png, "image/png differs")
        # The stalled reader still gets all of it once it reads on.
        check(stalled.stdout.read() == bmp, "the stalled reader's image/bmp differs")
    finally:
        stalled.stdout.close()
        stalled.wait(timeout=20)
    take_selection()
    check(wait_ended(pid, 10), "the image holder still runs after another client took the selection")

# Faults answered on the ready pipe, the selection left as it was.
take_selection()
good = payload([(b"text/plain", OK_TEXT)])
for label, data in (("wrong magic", b"RCH2" + good[4:]), ("truncated", good[:-1]),
                    ("repeated type", payload([(b"TEXT", b"a"), (b"TEXT", b"b")]))):
    code, answer = start_holder(HOLDER, data)
    check(answer.startswith("ERR "), f"{label}: exit {code}, answer {answer!r}")
    check(paste() == b"someone else", f"{label}: the selection changed")
code, answer = start_holder(HOLDER, good, env=dict(os.environ, WAYLAND_DISPLAY="/nonexistent/wayland-9"))
check(answer == "ERR cannot connect to the Wayland display", f"no display: {answer!r}")

# Its answer comes only once the compositor has made its source the selection.
code, answer = start_holder(HOLDER, good)
check(answer.startswith("OK ") and paste("text/plain") == OK_TEXT, f"answered {answer!r}")
if answer.startswith("OK "):
    take_selection()
    check(wait_ended(int(answer.split()[1]), 10), "the holder still runs after another client took the selection")

sys.exit(1 if failures else 0)
