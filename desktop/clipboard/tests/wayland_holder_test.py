#!/usr/bin/python3
"""The Wayland holder as a Wayland reader sees it, under a private headless sway.

    wayland_holder_test.py HOLDER PROBE [unittest arguments]   (under with-sway.sh wayland)

Every holder a case starts ends before the case returns: another client takes the selection.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from holder_start import OK_TEXT, payload, start_holder, wait_ended
from slow_reader import SlowReader
from waits import PATIENCE

HOLDER, PROBE = os.path.realpath(sys.argv[1]), sys.argv[2]
del sys.argv[1:3]
TEXT_TYPES = ["text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "STRING", "TEXT"]


def paste(mime=None):
    done = subprocess.run(["wl-paste", "-n"] + (["-t", mime] if mime else []), capture_output=True,
                          timeout=PATIENCE)
    return done.stdout if done.returncode == 0 else None


def types():
    done = subprocess.run(["wl-paste", "-l"], capture_output=True, timeout=PATIENCE)
    return done.stdout.decode().split("\n")[:-1] if done.returncode == 0 else None


def take_selection():
    """Another client takes the selection (wl-copy serves it until the compositor ends)."""
    subprocess.run(["wl-copy", "someone else"], check=True, timeout=PATIENCE)


class HolderCase(unittest.TestCase):
    def hold(self, targets):
        """A holder started by hand with these types; its PID once it has the selection."""
        code, answer = start_holder(HOLDER, payload(targets))
        self.assertTrue(code == 0 and answer.startswith("OK "), f"answer {answer!r}")
        return int(answer.split()[1])


class Text(HolderCase):
    def test_every_type_holds_the_exact_bytes(self):
        # Text as the program hands it over: every type with the exact bytes, 8-bit text that
        # is no UTF-8 too.
        for text in (OK_TEXT, b"Gro\xdf\r\n\xe4\xf6\xfc \r\n"):
            with self.subTest(text=text):
                pid = self.hold([(mime.encode(), text) for mime in TEXT_TYPES])
                try:
                    self.assertEqual(types(), TEXT_TYPES)
                    for mime in TEXT_TYPES:
                        self.assertEqual(paste(mime), text, mime)
                finally:
                    take_selection()
                    self.assertTrue(wait_ended(pid),
                                    "the holder still runs after another client took the selection")

    def test_the_programs_end_on_qts_wayland_platform(self):
        # Also where Qt never hears that it lost the selection (the probe has had no input
        # event, so the compositor never took Qt's own).
        with tempfile.NamedTemporaryFile() as file:
            file.write(OK_TEXT)
            file.flush()
            done = subprocess.run([PROBE, "text", file.name], capture_output=True, timeout=PATIENCE,
                                  env=dict(os.environ, QT_QPA_PLATFORM="wayland"))
        pid = int(done.stdout) if done.stdout.strip().isdigit() else None
        self.assertTrue(done.returncode == 0 and pid,
                        f"probe: {done.returncode} {done.stdout!r} {done.stderr!r}")
        try:
            self.assertTrue(types() == TEXT_TYPES and paste() == OK_TEXT,
                            f"after the probe: {types()} {paste()!r}")
        finally:
            take_selection()
            self.assertTrue(wait_ended(pid),
                            "the probe's holder still runs after another client took the selection")


class Image(HolderCase):
    def test_a_reader_that_stops_reading_holds_up_no_other(self):
        # An image of megabytes; a reader that stops reading holds up no other reader.
        png, bmp = os.urandom(300_000), os.urandom(1_815_318)
        pid = self.hold([(b"image/png", png), (b"image/bmp", bmp)])
        try:
            self.assertEqual(types(), ["image/png", "image/bmp"], "image types")
            stalled = subprocess.Popen(["wl-paste", "-n", "-t", "image/bmp"],
                                       stdout=subprocess.PIPE)
            try:
                time.sleep(0.5)  # its pipe fills and it stops reading
                self.assertTrue(paste("image/bmp") == bmp,
                                "image/bmp differs while another reader stalls")
                self.assertTrue(paste("image/png") == png, "image/png differs")
                # The stalled reader still gets all of it once it reads on.
                self.assertTrue(stalled.stdout.read() == bmp,
                                "the stalled reader's image/bmp differs")
            finally:
                stalled.stdout.close()
                stalled.wait(timeout=PATIENCE)
        finally:
            take_selection()
            self.assertTrue(wait_ended(pid),
                            "the image holder still runs after another client took the selection")


class TakenMidTransfer(HolderCase):
    """A slow reader in the middle of the image when another client takes the selection: the
    holder writes on while the reader reads, then ends; a reader that stops is dropped."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.bmp = os.urandom(1_815_318)
        self.pid = self.hold([(b"image/png", os.urandom(300_000)), (b"image/bmp", self.bmp)])
        # 300 ms before each read of at most 64 KiB: the rest of the image takes the reader
        # longer than the 5 s that the holder once gave a transfer after the selection's end.
        self.reader = SlowReader(self.folder, ["wl-paste", "-n", "-t", "image/bmp"], "read", 300)
        # The transfer has begun once the first bytes are out; the reader stops there until
        # the other client has the selection.
        if not self.reader.stop_after(lambda reader: reader.written() > 0):
            self.fail(f"the reader ended first: {self.reader.finish()}")
        self.assertLess(self.reader.written(), len(self.bmp), "the reader had the whole image")

    def tearDown(self):
        self.reader.kill()
        shutil.rmtree(self.folder)

    def test_a_slow_reader_gets_the_whole_image(self):
        take_selection()
        self.reader.resume()
        code, got, errors = self.reader.finish()
        self.assertEqual(code, 0, errors)
        self.assertTrue(got == self.bmp, f"{len(got)} bytes of {len(self.bmp)}")
        self.assertTrue(wait_ended(self.pid), "the holder still runs after its last transfer")
        self.assertEqual(paste(), b"someone else")

    def test_a_reader_that_stops_is_dropped(self):
        take_selection()
        # The holder's limit for a reader that takes nothing is 10 s.
        self.assertTrue(wait_ended(self.pid), "the holder waits for ever for a stopped reader")


class Faults(unittest.TestCase):
    def test_answered_on_the_ready_pipe_the_selection_left_as_it_was(self):
        take_selection()
        good = payload([(b"text/plain", OK_TEXT)])
        for label, data in (("wrong magic", b"RCH2" + good[4:]), ("truncated", good[:-1]),
                            ("repeated type", payload([(b"TEXT", b"a"), (b"TEXT", b"b")]))):
            with self.subTest(label):
                code, answer = start_holder(HOLDER, data)
                self.assertTrue(answer.startswith("ERR "),
                                f"{label}: exit {code}, answer {answer!r}")
                self.assertEqual(paste(), b"someone else", f"{label}: the selection changed")
        no_display = dict(os.environ, WAYLAND_DISPLAY="/nonexistent/wayland-9")
        code, answer = start_holder(HOLDER, good, env=no_display)
        self.assertEqual(answer, "ERR cannot connect to the Wayland display", "no display")

    def test_ready_means_the_selection_is_ours(self):
        code, answer = start_holder(HOLDER, payload([(b"text/plain", OK_TEXT)]))
        self.assertTrue(answer.startswith("OK ") and paste("text/plain") == OK_TEXT,
                        f"answered {answer!r}")
        take_selection()
        self.assertTrue(wait_ended(int(answer.split()[1])),
                        "the holder still runs after another client took the selection")


if __name__ == "__main__":
    unittest.main()
