#!/usr/bin/python3
"""The clipboard after the program has ended, read as a calling program reads it.

    hand_off_test.py PROBE HOLDER SELECTION_REQUEST [unittest arguments, e.g. TextHandOff]

Runs under a private X server (DISPLAY set, no clipboard manager). Every holder that a case
starts is ended before the case returns: by another program taking the clipboard, or by the
end of an X server of the case's own. SELECTION_REQUEST is tests/tools/selection_request.c.
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import holder_start
from holder_start import OK_TEXT, is_running, payload, process_state, wait_ended
from slow_reader import SlowReader
from waits import PATIENCE

PROBE, HOLDER, TOOL = sys.argv[1], os.path.realpath(sys.argv[2]), sys.argv[3]
del sys.argv[1:4]

TEXT_TARGETS = ["UTF8_STRING", "STRING", "TEXT", "text/plain"]
# The largest ChangeProperty data that fits a big request on Xvfb and Xorg: 4194303 units of 4
# bytes, less 28; more goes in INCR chunks of this size.
CHUNK = 4194303 * 4 - 28


def read_clipboard(target=None, display=None):
    command = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
    env = dict(os.environ, DISPLAY=display) if display else None
    try:
        done = subprocess.run(command, capture_output=True, timeout=PATIENCE, env=env)
    except subprocess.TimeoutExpired:
        print(f"no answer for {target}", file=sys.stderr)
        return None
    return done.stdout if done.returncode == 0 else None


def owner(selection="CLIPBOARD"):
    """The selection's owner window as the server knows it, 0 for none."""
    return int(subprocess.run([TOOL, "-s", selection, "owner"], capture_output=True, check=True,
                              timeout=PATIENCE).stdout)


def multiple(*targets):
    """One MULTIPLE request: {target: (type, bytes)}, the type None where the owner refused."""
    done = subprocess.run([TOOL, "multiple", *targets], capture_output=True, timeout=PATIENCE)
    if done.returncode != 0:
        return None
    answers, rest = {}, done.stdout
    while rest:
        head, _, rest = rest.partition(b"\n")
        target, kind, size = head.decode().split()
        answers[target] = (None if kind == "None" else kind, rest[:int(size)])
        rest = rest[int(size):]
    return answers


class Taker:
    """Another program taking a selection, serving `text` (without it, it never answers);
    it ends by its PID, and tells which targets it was asked for."""

    def __init__(self, text=b"x", selection="CLIPBOARD"):
        self.process = subprocess.Popen([TOOL, "-s", selection, "take"] + ([text] if text else []),
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        if self.process.stdout.readline() != b"owned\n":
            self.process.wait(timeout=PATIENCE)
            raise AssertionError(f"could not take {selection}")
        self.window = owner(selection)

    def end(self):
        """The targets asked for, in order."""
        self.process.stdin.close()
        output = self.process.stdout.read().decode()
        self.process.wait(timeout=PATIENCE)
        return [line.split(" ", 1)[1] for line in output.splitlines()
                if line.startswith("request ")]


def end_holder(pid):
    """Takes the clipboard so that the holder ends by itself; kills it only as a last resort."""
    if not is_running(pid):
        return True
    taker = Taker()
    try:
        ended = wait_ended(pid)
        if not ended:
            os.kill(pid, 9)
        return ended
    finally:
        taker.end()


def targets_of(raw):
    return set(raw.decode().split()) if raw is not None else None


def start_holder(payload_bytes, env=None, go=None):
    return holder_start.start_holder(HOLDER, payload_bytes, env, go)


def window_image(folder):
    """A 792 x 573 window image as PNG and as 32-bit BMP, files in `folder`, and their bytes."""
    from PIL import Image
    window = Image.frombytes("RGB", (792, 573), os.urandom(792 * 573 * 3))
    png_path, bmp_path = os.path.join(folder, "a.png"), os.path.join(folder, "a.bmp")
    window.save(png_path, "PNG")
    window.convert("RGBA").save(bmp_path, "BMP")
    with open(png_path, "rb") as png, open(bmp_path, "rb") as bmp:
        return png_path, bmp_path, png.read(), bmp.read()


class ProbeCase(unittest.TestCase):
    def hand_off(self, mode, *payload_files):
        """Runs the probe with an extra inherited descriptor; returns the holder's PID, the
        probe's PID and its standard error.

        Checks what a calling program sees: exit code 0, and end-of-file on the probe's standard
        output, standard error and the extra descriptor as soon as the probe has exited."""
        extra_read, extra_write = os.pipe()
        probe = subprocess.Popen([PROBE, mode, *payload_files], stdout=subprocess.PIPE,
                                 stderr=subprocess.PIPE, pass_fds=(extra_write,))
        os.close(extra_write)
        names = {probe.stdout.fileno(): "standard output",
                 probe.stderr.fileno(): "standard error", extra_read: "an inherited descriptor"}
        got = {fd: b"" for fd in names}
        still_open = set(names)
        exited_at = None
        deadline = time.monotonic() + PATIENCE
        try:
            while still_open:
                if exited_at is None and probe.poll() is not None:
                    exited_at = time.monotonic()
                left = (exited_at + 2 if exited_at else deadline) - time.monotonic()
                if left <= 0:
                    break
                for fd in select.select(list(still_open), [], [], min(left, 0.05))[0]:
                    chunk = os.read(fd, 65536)
                    got[fd] += chunk
                    if not chunk:
                        still_open.discard(fd)
            code = probe.wait(timeout=PATIENCE)
            output = got[probe.stdout.fileno()]
            errors = got[probe.stderr.fileno()].decode(errors="replace")
            # The X11 holder's PID comes last (under a compositor the Wayland one's first).
            last = output.split()[-1] if output.split() else b""
            pid = int(last) if last.isdigit() else None
            if pid and still_open:
                end_holder(pid)
            self.assertTrue(code == 0 and pid,
                            f"{mode}: probe exit {code}, output {output!r}, {errors!r}")
            self.assertEqual([names[fd] for fd in still_open], [],
                             f"{mode}: still held after the probe's exit")
            return pid, probe.pid, errors
        finally:
            os.close(extra_read)
            probe.stdout.close()
            probe.stderr.close()

    def assert_detached(self, pid, probe_pid, label):
        self.assertEqual(os.path.realpath(f"/proc/{pid}/exe"), HOLDER,
                         f"{label}: PID {pid} is not the holder")
        state = process_state(pid)
        self.assertTrue(state and state[1] != probe_pid and state[2] != os.getsid(0),
                        f"{label}: holder not detached (state {state})")
        links = {int(fd): os.readlink(f"/proc/{pid}/fd/{fd}")
                 for fd in os.listdir(f"/proc/{pid}/fd")}
        self.assertTrue(all(links.get(fd) == "/dev/null" for fd in (0, 1, 2)),
                        f"{label}: standard streams {links}")
        others = [link for fd, link in links.items() if fd > 2]
        self.assertTrue(len(others) == 1 and others[0].startswith("socket:"),
                        f"{label}: descriptors beyond the X connection: {links}")


class TextHandOff(ProbeCase):
    def test_every_target_holds_the_exact_text(self):
        rounds = [  # (text, target read first right after the exit, with a clipboard manager)
            (OK_TEXT, "UTF8_STRING", False),
            (OK_TEXT, None, False),  # xclip's own choice
            (b"Cancel\r\n", "STRING", False),
            # One that takes the manager selection and never answers, like some real ones: Qt
            # must not offer it the clipboard when it ends.
            (OK_TEXT, "TEXT", True),
            (b"Gro\xdf\r\n\xe4\xf6\xfc \r\n", "text/plain", False),  # 8-bit text that is no UTF-8
        ]
        started = []
        try:
            with tempfile.TemporaryDirectory() as folder:
                for number, (text, first, with_manager) in enumerate(rounds):
                    with self.subTest(round=number):
                        label = f"text round {number}"
                        path = os.path.join(folder, f"text{number}")
                        with open(path, "wb") as file:
                            file.write(text)
                        manager = Taker(None, "CLIPBOARD_MANAGER") if with_manager else None
                        try:
                            pid, probe_pid, errors = self.hand_off("text", path)
                        finally:
                            if manager:
                                manager.end()
                        started.append(pid)
                        self.assertNotIn("clipboard manager", errors,
                                         f"{label}: Qt waited for a clipboard manager")
                        got = read_clipboard(first)
                        self.assertEqual(got, text, f"{label}: first read ({first})")
                        # The holder of the run before ends when this run's holder takes the
                        # clipboard.
                        if len(started) > 1:
                            self.assertTrue(wait_ended(started[-2]),
                                            f"{label}: the previous holder is still running")
                        for target in TEXT_TARGETS:
                            got = read_clipboard(target)
                            self.assertEqual(got, text, f"{label}: {target}")
                        self.assertEqual(targets_of(read_clipboard("TARGETS")),
                                         {"TARGETS", "TIMESTAMP", "MULTIPLE", *TEXT_TARGETS},
                                         f"{label}: TARGETS")
                        self.assertIsNone(read_clipboard("image/png"),
                                          f"{label}: an image target is served")
                        self.assert_detached(pid, probe_pid, label)
            taker = Taker()
            try:
                self.assertTrue(wait_ended(started[-1]),
                                "holder still running after another program took the clipboard")
                self.assertEqual(read_clipboard(), b"x",
                                 "the other program's text is not on the clipboard")
            finally:
                taker.end()
        finally:
            for pid in started:
                end_holder(pid)


def random_file(folder, name, size):
    """A file of `size` random bytes in `folder`: its path and its bytes."""
    data = os.urandom(size)
    path = os.path.join(folder, name)
    with open(path, "wb") as file:
        file.write(data)
    return path, data


class WindowMarker:
    """A window manager's write on every new window, as KWin 5.27 makes, timed for the worst."""

    def __init__(self):
        self.process = subprocess.Popen([TOOL, "mark-new-windows"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        if self.process.stdout.readline() != b"watching\n":
            self.end()
            raise AssertionError("the marker could not watch new windows")

    def end(self):
        self.process.stdin.close()
        self.process.wait(timeout=PATIENCE)
        self.process.stdout.close()


class ImageHandOff(ProbeCase):
    def test_xclip_reads_whole_where_new_windows_are_marked(self):
        """xclip 0.13 takes any property's new value on its window for the next INCR chunk,
        and ends early, exit 0, where that is a window manager's mark (KWin's): the window
        image comes in one property."""
        marker = WindowMarker()
        try:
            with tempfile.TemporaryDirectory() as folder:
                png_path, bmp_path, png, bmp = window_image(folder)
                pid, _, _ = self.hand_off("image", png_path, bmp_path)
            try:
                expected = {"image/png": png, "image/bmp": bmp}
                short = [(target, len(got) if got is not None else None)
                         for target in ("image/bmp", "image/png") * 4
                         if (got := read_clipboard(target)) != expected[target]]
                self.assertEqual(short, [], f"of {len(bmp)} and {len(png)} bytes")
            finally:
                self.assertTrue(end_holder(pid))
        finally:
            marker.end()

    def test_both_images_at_sizes_around_the_incr_chunk(self):
        # Sizes around the INCR chunk, and a 792 x 573 window image at 32 bits as BMP.
        rounds = [
            ("window image", "image/png", "PNG", "BMP"),
            ("one byte and one chunk", "image/bmp", 1, CHUNK),
            # One payload of 16 MiB at a time: twice that kept the holder past its second
            # to be ready on a busy machine.
            ("just under one chunk", "image/png", CHUNK - 1, 1),
            ("just over one chunk", "image/bmp", 1, CHUNK + 1),
            ("two chunks and a byte", "image/bmp", 1, 2 * CHUNK + 1),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for label, first, png_size, bmp_size in rounds:
                with self.subTest(label):
                    if png_size == "PNG":
                        png_path, bmp_path, png, bmp = window_image(folder)
                    else:
                        png_path, png = random_file(folder, "a.png", png_size)
                        bmp_path, bmp = random_file(folder, "a.bmp", bmp_size)
                    expected = {"image/png": png, "image/bmp": bmp}
                    pid, probe_pid, _ = self.hand_off("image", png_path, bmp_path)
                    try:
                        got = read_clipboard(first)
                        self.assertTrue(got == expected[first],
                                        f"{label}: first read ({first}) "
                                        f"{len(got) if got else got} bytes, "
                                        f"expected {len(expected[first])}")
                        other = "image/bmp" if first == "image/png" else "image/png"
                        self.assertTrue(read_clipboard(other) == expected[other],
                                        f"{label}: {other} differs")
                        self.assertEqual(targets_of(read_clipboard("TARGETS")),
                                         {"TARGETS", "TIMESTAMP", "MULTIPLE", "image/png",
                                          "image/bmp"},
                                         f"{label}: TARGETS")
                        self.assertIsNone(read_clipboard("UTF8_STRING"),
                                          f"{label}: a text target is served")
                        self.assert_detached(pid, probe_pid, label)
                    finally:
                        self.assertTrue(end_holder(pid), f"{label}: holder still running after "
                                        "another program took the clipboard")


class MultipleAfterTheExit(ProbeCase):
    """ICCCM's MULTIPLE, which every owner supports: each (target, property) pair converted
    as a single request would be, None for a target that is not served."""

    def test_text(self):
        with tempfile.NamedTemporaryFile() as file:
            file.write(OK_TEXT)
            file.flush()
            pid, _, _ = self.hand_off("text", file.name)
        try:
            answers = multiple("UTF8_STRING", "image/png", "STRING", "TEXT", "text/plain",
                               "TIMESTAMP")
            self.assertIsNotNone(answers, "MULTIPLE refused")
            for target in TEXT_TARGETS:
                self.assertEqual(answers[target], (target, OK_TEXT), target)
            self.assertEqual(answers["image/png"], (None, b""), "an image target is served")
            self.assertEqual(answers["TIMESTAMP"][0], "INTEGER")
            self.assertEqual(len(answers["TIMESTAMP"][1]), 4)
        finally:
            self.assertTrue(end_holder(pid))

    def test_image_with_an_incr_sized_target(self):
        with tempfile.TemporaryDirectory() as folder:
            png_path, bmp_path, png, _ = window_image(folder)
            bmp_path, bmp = random_file(folder, "a.bmp", CHUNK + 1)  # in two INCR chunks
            pid, _, _ = self.hand_off("image", png_path, bmp_path)
        try:
            answers = multiple("image/bmp", "UTF8_STRING", "image/png", "TARGETS")
            self.assertIsNotNone(answers, "MULTIPLE refused")
            self.assertEqual(answers["image/bmp"][0], "image/bmp")
            self.assertTrue(answers["image/bmp"][1] == bmp,
                            f"image/bmp: {len(answers['image/bmp'][1])} bytes of {len(bmp)}")
            self.assertTrue(answers["image/png"] == ("image/png", png), "image/png differs")
            self.assertEqual(answers["UTF8_STRING"], (None, b""), "a text target is served")
            self.assertEqual(answers["TARGETS"][0], "ATOM")
        finally:
            self.assertTrue(end_holder(pid))


class TakenMidTransfer(ProbeCase):
    """A slow reader in the middle of the image when another program takes the clipboard: the
    holder finishes the INCR transfer it has begun, then ends; a reader that stops is dropped."""

    def setUp(self):
        self.folder = tempfile.mkdtemp()
        png_path, _, _, _ = window_image(self.folder)
        bmp_path, self.bmp = random_file(self.folder, "a.bmp", CHUNK + 1)  # in two chunks
        self.pid, _, _ = self.hand_off("image", png_path, bmp_path)
        # It stops once it has had part of a chunk (its start reads no more than 10 kB at a
        # time): the transfer has begun. Its first chunk takes some 80 waits.
        self.reader = SlowReader(self.folder, ["xclip", "-o", "-selection", "clipboard", "-t",
                                               "image/bmp"], "poll", 20)
        if not self.reader.stop_after(lambda reader: reader.largest_read() > 100_000):
            self.fail(f"the reader ended first: {self.reader.finish()}")
        self.assertEqual(self.reader.written(), 0, "the reader had the whole image")

    def tearDown(self):
        self.reader.kill()
        end_holder(self.pid)
        shutil.rmtree(self.folder)

    def test_a_slow_reader_gets_the_whole_image(self):
        taker = Taker()
        try:
            self.reader.resume()
            code, got, errors = self.reader.finish()
            self.assertEqual(code, 0, errors)
            self.assertTrue(got == self.bmp, f"{len(got)} bytes of {len(self.bmp)}")
            self.assertTrue(wait_ended(self.pid), "the holder still runs after its last transfer")
            self.assertEqual(read_clipboard(), b"x",
                             "the other program's text is not on the clipboard")
        finally:
            taker.end()

    def test_a_reader_that_stops_is_dropped(self):
        taker = Taker()
        try:
            # The holder's limit for a reader that asks for nothing is 10 s.
            self.assertTrue(wait_ended(self.pid),
                            "the holder waits for ever for a stopped reader")
        finally:
            taker.end()


class NoGapThroughTheEnd(ProbeCase):
    """A clipboard manager reading in a loop while the program ends: every read gets the text
    before, or the program's, never an error."""

    def test_reads_around_the_exit(self):
        taker = Taker(b"before")
        failed, answers, stop = [], [], threading.Event()

        def read_in_a_loop():
            while not stop.is_set():
                got = read_clipboard()
                answers.append(got)
                if got not in (b"before", OK_TEXT):
                    failed.append(got)

        reader = threading.Thread(target=read_in_a_loop)
        reader.start()
        pid = None
        try:
            with tempfile.NamedTemporaryFile() as file:
                file.write(OK_TEXT)
                file.flush()
                pid, _, _ = self.hand_off("text", file.name)
            seen = len(answers)
            while len(answers) < seen + 20:  # reads served by the holder after the exit
                stop.wait(0.01)
        finally:
            stop.set()
            reader.join()
            taker.end()
            if pid:
                end_holder(pid)
        print(f"{len(answers)} reads, {answers.count(OK_TEXT)} of the program's text",
              file=sys.stderr)
        self.assertEqual(failed, [], "failed reads")
        self.assertIn(OK_TEXT, answers)


class Contended(unittest.TestCase):
    def test_another_program_takes_the_clipboard_after_the_last_event(self):
        """Another program takes the clipboard later than the probe's last event: the text
        cannot be placed, SystemClipboard says so, and the other program keeps the
        clipboard."""
        with tempfile.NamedTemporaryFile() as file:
            file.write(OK_TEXT)
            file.flush()
            probe = subprocess.Popen([PROBE, "contended", file.name], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            taker = None
            try:
                waiting = select.select([probe.stdout], [], [], 20)[0] and probe.stdout.readline()
                self.assertEqual(waiting, b"waiting\n", "probe")
                time.sleep(0.02)  # a server time later than any event the probe has handled
                taker = Taker()
                probe.stdin.write(b"go\n")
                probe.stdin.flush()
                output, errors = probe.communicate(timeout=PATIENCE)
                self.assertTrue(probe.returncode == 3
                                and output == b"error: Cannot open clipboard\nnot needed\n",
                                f"exit {probe.returncode}, {output!r}, {errors!r}")
                self.assertEqual(owner(), taker.window, "the other program lost the clipboard")
                if output.strip().isdigit():
                    end_holder(int(output))
            finally:
                if probe.poll() is None:
                    probe.kill()
                    probe.wait()
                asked = taker.end() if taker else None
            self.assertEqual(asked, [], "the probe asked the other program for its contents")


class Lookup(unittest.TestCase):
    def test_the_install_layout_only_then_the_display_qt_uses(self):
        """The program finds the holder by one rule, in the install layout relative to its
        executable (here a copy of both in a folder of this case's own), never beside it nor
        where the build put it; the holder goes to the display that Qt uses, also when the
        program got it with -display."""
        libexec = os.environ["RISK_CLIPBOARD_HOLDER_SUBDIR"]  # e.g. libexec/risk, as installed
        with tempfile.TemporaryDirectory() as prefix, tempfile.NamedTemporaryFile() as file:
            file.write(OK_TEXT)
            file.flush()
            os.makedirs(os.path.join(prefix, "bin"))
            probe = shutil.copy2(PROBE, os.path.join(prefix, "bin"))
            with self.subTest("a copy without its companions, a holder beside it"):
                shutil.copy2(HOLDER, os.path.join(prefix, "bin"))
                done = subprocess.run([probe, "text", file.name], capture_output=True,
                                      timeout=PATIENCE)
                self.assertEqual(done.stdout, b"")
                self.assertIn(b"not handed over: " + os.path.basename(HOLDER).encode()
                              + b" not found", done.stderr)
            with self.subTest("install layout"):
                os.makedirs(os.path.join(prefix, libexec))
                installed = shutil.copy2(HOLDER, os.path.join(prefix, libexec))
                done = subprocess.run([probe, "text", file.name], capture_output=True,
                                      timeout=PATIENCE)
                pid = int(done.stdout) if done.stdout.strip().isdigit() else None
                self.assertTrue(pid, f"{done.stdout!r} {done.stderr!r}")
                self.assertEqual(os.path.realpath(f"/proc/{pid}/exe"), os.path.realpath(installed))
                self.assertTrue(end_holder(pid), "holder still running after another program "
                                "took the clipboard")

            done = subprocess.run([PROBE, "-display", os.environ["DISPLAY"], "text", file.name],
                                  capture_output=True, timeout=PATIENCE,
                                  env=dict(os.environ, DISPLAY=":4242"))
            pid = int(done.stdout) if done.stdout.strip().isdigit() else None
            self.assertTrue(pid, f"-display: {done.stdout!r} {done.stderr!r}")
            try:
                self.assertEqual(read_clipboard(), OK_TEXT, "-display: text not on the clipboard")
            finally:
                self.assertTrue(end_holder(pid), "-display: holder still running after another "
                                "program took the clipboard")


def private_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    while not number.endswith(b"\n"):
        if not select.select([read_end], [], [], 10)[0]:
            break
        chunk = os.read(read_end, 16)
        if not chunk:
            break
        number += chunk
    os.close(read_end)
    return server, ":" + number.decode().strip()


class HolderStart(unittest.TestCase):
    def test_run_by_hand(self):
        done = subprocess.run([HOLDER], capture_output=True, timeout=PATIENCE)
        self.assertTrue(done.returncode == 2 and b"started by the risk calculator" in done.stderr,
                        f"run by hand: exit {done.returncode}, {done.stderr!r}")

    def test_faults_leave_the_clipboard_and_ready_means_owned(self):
        good = payload([(b"UTF8_STRING", OK_TEXT)])
        taker = Taker(b"before")
        try:
            for label, data in (("wrong magic", b"RCH2" + good[4:]), ("truncated", good[:-1]),
                                ("trailing byte", good + b"\0"),
                                ("repeated target",
                                 payload([(b"STRING", b"a"), (b"STRING", b"b")])),
                                ("reserved target", payload([(b"TARGETS", b"a")]))):
                with self.subTest(label):
                    code, answer = start_holder(data)
                    self.assertTrue(code == 0 and answer.startswith("ERR "),
                                    f"{label}: exit {code}, answer {answer!r}")
                    self.assertEqual(read_clipboard(), b"before", f"{label}: the clipboard changed")

            # Its answer comes only once the server has given it CLIPBOARD.
            before = owner()
            code, answer = start_holder(good)
            after = owner()
            self.assertTrue(answer.startswith("OK ") and after not in (0, before),
                            f"answered {answer!r} while CLIPBOARD was still {after:#x} "
                            f"(before {before:#x})")
            self.assertTrue(end_holder(int(answer.split()[1])),
                            "holder still running after another program took the clipboard")
        finally:
            taker.end()

    def test_a_go_pipe_holds_the_answers_back_until_its_end_or_a_second(self):
        """The program closes the go pipe once its window has gone; a reader that asks before
        waits and gets the text, and a program that never closes it holds nobody up for long."""
        taker = Taker(b"before")
        try:
            for closed in (True, False):
                with self.subTest("closed" if closed else "left open"):
                    go_read, go_write = os.pipe()
                    code, answer = start_holder(payload([(b"UTF8_STRING", OK_TEXT)]), go=go_read)
                    os.close(go_read)
                    self.assertTrue(answer.startswith("OK "), f"answer {answer!r}")
                    reader = subprocess.Popen(["xclip", "-o", "-selection", "clipboard"],
                                              stdout=subprocess.PIPE)
                    if closed:
                        # Not answered while the pipe is open, however long the reader waits.
                        with self.assertRaises(subprocess.TimeoutExpired):
                            reader.wait(timeout=0.3)
                        os.close(go_write)
                    out, _ = reader.communicate(timeout=PATIENCE)
                    self.assertEqual((reader.returncode, out), (0, OK_TEXT))
                    if not closed:
                        os.close(go_write)
                    self.assertTrue(end_holder(int(answer.split()[1])))
        finally:
            taker.end()

    def test_no_x_server(self):
        code, answer = start_holder(payload([(b"UTF8_STRING", OK_TEXT)]),
                                    env=dict(os.environ, DISPLAY=":9999"))
        self.assertEqual(answer, "ERR cannot connect to the X server", "no X server")

    def test_the_end_of_its_x_server_ends_it(self):
        # Connection loss ends the holder: one on an X server of this case's own, stopped by PID.
        server, display = private_display()
        pid = None
        try:
            code, answer = start_holder(payload([(b"UTF8_STRING", OK_TEXT)]),
                                        env=dict(os.environ, DISPLAY=display))
            self.assertTrue(answer.startswith("OK "), f"private display: answer {answer!r}")
            pid = int(answer.split()[1])
            self.assertEqual(read_clipboard(display=display), OK_TEXT,
                             "private display: text not served")
        finally:
            server.terminate()
            server.wait(timeout=PATIENCE)
            if pid:
                ended = wait_ended(pid)
                if not ended:
                    os.kill(pid, 9)
        self.assertTrue(ended, "the holder still runs after its X server has gone")


if __name__ == "__main__":
    unittest.main()
