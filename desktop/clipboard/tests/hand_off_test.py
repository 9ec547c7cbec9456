#!/usr/bin/python3
"""The clipboard after the program has ended, read as a calling program reads it.

    hand_off_test.py text|image|holder|contended|lookup PROBE HOLDER

Runs under a private X server (DISPLAY set, no clipboard manager). Every holder that a case
starts is ended before the case returns: by another program taking the clipboard, or by the
end of an X server of the case's own.
"""

import os
import select
import socket
import struct
import subprocess
import sys
import tempfile
import time

import holder_start
from holder_start import OK_TEXT, check, failures, is_running, payload, process_state, wait_ended

CASE, PROBE, HOLDER = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])

TEXT_TARGETS = ["UTF8_STRING", "STRING", "TEXT", "text/plain"]
# The largest ChangeProperty data that fits a core request: 65535 units of 4 bytes, less 24.
CHUNK = 65535 * 4 - 24


def read_clipboard(target=None, display=None):
    command = ["xclip", "-o", "-selection", "clipboard"] + (["-t", target] if target else [])
    env = dict(os.environ, DISPLAY=display) if display else None
    try:
        done = subprocess.run(command, capture_output=True, timeout=10, env=env)
    except subprocess.TimeoutExpired:
        print(f"no answer for {target}", file=sys.stderr)
        return None
    return done.stdout if done.returncode == 0 else None


class RawX:
    """Just enough of the X protocol to own or query a selection the way no tool here can."""

    def __init__(self):
        number = os.environ["DISPLAY"].split(":")[1].split(".")[0]
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.connect(f"/tmp/.X11-unix/X{number}")
        self.sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            raise RuntimeError("X connection refused")
        body = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        self.id_base = struct.unpack_from("<I", body, 4)[0]
        vendor_length, formats = struct.unpack_from("<H", body, 16)[0], body[21]
        self.root = struct.unpack_from("<I", body, 32 + (vendor_length + 3) // 4 * 4 + 8 * formats)[0]
        self.sequence = 0
        self.next_id = 0
        self.received = []

    def _read(self, size):
        data = b""
        while len(data) < size:
            chunk = self.sock.recv(size - len(data))
            if not chunk:
                raise RuntimeError("X connection closed")
            data += chunk
        return data

    def _request(self, data, reply=False):
        self.sock.sendall(data)
        self.sequence = (self.sequence + 1) & 0xFFFF
        if not reply:
            return None
        while True:  # keeps events for events(); an error for this request ends in an exception
            packet = self._read(32)
            if packet[0] > 1:
                self.received.append(packet[0] & 0x7F)
            elif packet[0] == 1:
                packet += self._read(struct.unpack_from("<I", packet, 4)[0] * 4)
                if struct.unpack_from("<H", packet, 2)[0] == self.sequence:
                    return packet
            elif packet[0] == 0 and struct.unpack_from("<H", packet, 2)[0] == self.sequence:
                raise RuntimeError(f"X error {packet[1]}")

    def events(self):
        """The codes of the events received so far, SelectionRequest being 30."""
        codes = self.received
        self.sock.setblocking(False)
        try:
            while True:
                packet = self.sock.recv(32, socket.MSG_PEEK)
                if len(packet) < 32:
                    break
                packet = self._read(32)
                codes.append(packet[0] & 0x7F)
        except BlockingIOError:
            pass
        finally:
            self.sock.setblocking(True)
        return codes

    def atom(self, name):
        padded = name + b"\0" * (-len(name) % 4)
        reply = self._request(struct.pack("<BBHHxx", 16, 0, 2 + len(padded) // 4, len(name)) + padded, True)
        return struct.unpack_from("<I", reply, 8)[0]

    def window(self):
        wid = self.id_base | self.next_id
        self.next_id += 1
        self._request(struct.pack("<BBHIIhhHHHHII", 1, 0, 8, wid, self.root, 0, 0, 1, 1, 0, 2, 0, 0))
        return wid

    def take(self, selection, window):
        self._request(struct.pack("<BxHIII", 22, 4, window, self.atom(selection), 0))
        return self.owner(selection) == window

    def owner(self, selection):
        reply = self._request(struct.pack("<BxHI", 23, 2, self.atom(selection)), True)
        return struct.unpack_from("<I", reply, 8)[0]

    def close(self):
        self.sock.close()


def wait_eof(fd, seconds):
    """True when fd reaches end-of-file within the time: no other process still holds its pipe."""
    deadline = time.monotonic() + seconds
    while True:
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            return False
        if not os.read(fd, 65536):
            return True


class Taker:
    """Another program taking the clipboard, in the foreground so that it ends by its PID."""

    def __init__(self, text=b"x"):
        # Watched without reading: a read while xclip is still starting may go unanswered.
        raw = RawX()
        try:
            before = raw.owner(b"CLIPBOARD")
            self.process = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            self.process.stdin.write(text)
            self.process.stdin.close()
            deadline = time.monotonic() + 5
            while raw.owner(b"CLIPBOARD") in (0, before) and time.monotonic() < deadline:
                time.sleep(0.005)
        finally:
            raw.close()

    def end(self):
        self.process.terminate()
        self.process.wait(timeout=5)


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


def hand_off(mode, *payload_files):
    """Runs the probe with an extra inherited descriptor; returns the holder's PID, the probe's
    PID and its standard error.

    Checks what a calling program sees: exit code 0, and end-of-file on the probe's standard
    output, standard error and the extra descriptor as soon as the probe has exited."""
    extra_read, extra_write = os.pipe()
    probe = subprocess.Popen([PROBE, mode, *payload_files], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, pass_fds=(extra_write,))
    os.close(extra_write)
    names = {probe.stdout.fileno(): "standard output", probe.stderr.fileno(): "standard error",
             extra_read: "an inherited descriptor"}
    got = {fd: b"" for fd in names}
    still_open = set(names)
    exited_at = None
    deadline = time.monotonic() + 30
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
        code = probe.wait(timeout=10)
        output, errors = got[probe.stdout.fileno()], got[probe.stderr.fileno()].decode(errors="replace")
        pid = int(output) if output.strip().isdigit() else None
        check(code == 0 and pid, f"{mode}: probe exit {code}, output {output!r}, {errors!r}")
        for fd in still_open:
            check(False, f"{mode}: {names[fd]} still held after the probe's exit")
        return pid, probe.pid, errors
    finally:
        os.close(extra_read)
        probe.stdout.close()
        probe.stderr.close()


def check_detached(pid, probe_pid, label):
    check(os.path.realpath(f"/proc/{pid}/exe") == HOLDER, f"{label}: PID {pid} is not the holder")
    state = process_state(pid)
    check(state and state[1] != probe_pid and state[2] != os.getsid(0),
          f"{label}: holder not detached (state {state})")
    links = {int(fd): os.readlink(f"/proc/{pid}/fd/{fd}") for fd in os.listdir(f"/proc/{pid}/fd")}
    check(all(links.get(fd) == "/dev/null" for fd in (0, 1, 2)), f"{label}: standard streams {links}")
    others = [link for fd, link in links.items() if fd > 2]
    check(len(others) == 1 and others[0].startswith("socket:"),
          f"{label}: descriptors beyond the X connection: {links}")


def targets_of(raw):
    return set(raw.decode().split()) if raw is not None else None


def case_text():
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
                label = f"text round {number}"
                path = os.path.join(folder, f"text{number}")
                with open(path, "wb") as file:
                    file.write(text)
                manager = RawX() if with_manager else None
                try:
                    if manager:
                        manager.take(b"CLIPBOARD_MANAGER", manager.window())
                    pid, probe_pid, errors = hand_off("text", path)
                finally:
                    if manager:
                        manager.close()
                check("clipboard manager" not in errors, f"{label}: Qt waited for a clipboard manager: {errors!r}")
                if not pid:
                    continue
                started.append(pid)
                got = read_clipboard(first)
                check(got == text, f"{label}: first read ({first}) {got!r} != {text!r}")
                # The holder of the run before ends when this run's holder takes the clipboard.
                if len(started) > 1:
                    check(wait_ended(started[-2]), f"{label}: the previous holder is still running")
                for target in TEXT_TARGETS:
                    got = read_clipboard(target)
                    check(got == text, f"{label}: {target}: {got.hex() if got else got} != {text.hex()}")
                check(targets_of(read_clipboard("TARGETS")) == {"TARGETS", "TIMESTAMP", *TEXT_TARGETS},
                      f"{label}: TARGETS {read_clipboard('TARGETS')!r}")
                check(read_clipboard("image/png") is None, f"{label}: an image target is served")
                check_detached(pid, probe_pid, label)
        if started:
            taker = Taker()
            try:
                check(wait_ended(started[-1]), "holder still running after another program took the clipboard")
                check(read_clipboard() == b"x", "the other program's text is not on the clipboard")
            finally:
                taker.end()
    finally:
        for pid in started:
            end_holder(pid)


def case_image():
    # Sizes around the INCR chunk, and a 792 x 573 window image at 32 bits as BMP.
    from PIL import Image
    window = Image.frombytes("RGB", (792, 573), os.urandom(792 * 573 * 3))
    rounds = [
        ("window image", "image/png", "PNG", "BMP"),
        ("one byte and one chunk", "image/bmp", 1, CHUNK),
        ("around one chunk", "image/png", CHUNK - 1, CHUNK + 1),
        ("two chunks and a byte", "image/bmp", 2 * CHUNK, 2 * CHUNK + 1),
    ]
    with tempfile.TemporaryDirectory() as folder:
        for label, first, png_size, bmp_size in rounds:
            png_path, bmp_path = os.path.join(folder, "a.png"), os.path.join(folder, "a.bmp")
            if png_size == "PNG":
                window.save(png_path, "PNG")
                window.convert("RGBA").save(bmp_path, "BMP")
            else:
                for path, size in ((png_path, png_size), (bmp_path, bmp_size)):
                    with open(path, "wb") as file:
                        file.write(os.urandom(size))
            expected = {}
            for target, path in (("image/png", png_path), ("image/bmp", bmp_path)):
                with open(path, "rb") as file:
                    expected[target] = file.read()
            pid, probe_pid, _ = hand_off("image", png_path, bmp_path)
            if not pid:
                continue
            try:
                got = read_clipboard(first)
                check(got == expected[first],
                      f"{label}: first read ({first}) {len(got) if got else got} bytes, "
                      f"expected {len(expected[first])}")
                other = "image/bmp" if first == "image/png" else "image/png"
                check(read_clipboard(other) == expected[other], f"{label}: {other} differs")
                check(targets_of(read_clipboard("TARGETS")) == {"TARGETS", "TIMESTAMP", "image/png", "image/bmp"},
                      f"{label}: TARGETS {read_clipboard('TARGETS')!r}")
                check(read_clipboard("UTF8_STRING") is None, f"{label}: a text target is served")
                check_detached(pid, probe_pid, label)
            finally:
                check(end_holder(pid), f"{label}: holder still running after another program took the clipboard")


def case_contended():
    """Another program takes the clipboard later than the probe's last event: the text cannot
    be placed, SystemClipboard says so, and the other program keeps the clipboard."""
    raw = RawX()
    with tempfile.NamedTemporaryFile() as file:
        file.write(OK_TEXT)
        file.flush()
        probe = subprocess.Popen([PROBE, "contended", file.name], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        try:
            waiting = select.select([probe.stdout], [], [], 20)[0] and probe.stdout.readline()
            check(waiting == b"waiting\n", f"probe: {waiting!r}")
            time.sleep(0.02)  # a server time later than any event the probe has handled
            window = raw.window()
            check(raw.take(b"CLIPBOARD", window), "could not take the clipboard")
            probe.stdin.write(b"go\n")
            probe.stdin.flush()
            output, errors = probe.communicate(timeout=20)
            check(probe.returncode == 3 and output == b"error: Cannot open clipboard\nnot needed\n",
                  f"exit {probe.returncode}, {output!r}, {errors!r}")
            check(raw.owner(b"CLIPBOARD") == window, "the other program lost the clipboard")
            check(30 not in raw.events(), "the probe asked the other program for its contents")
            if output.strip().isdigit():
                end_holder(int(output))
        finally:
            if probe.poll() is None:
                probe.kill()
                probe.wait()
            raw.close()


def case_lookup():
    """The program finds the holder beside its executable first, then in the install layout
    relative to it (here a copy of both in a folder of this case's own); the holder goes to the
    display that Qt uses, also when the program got it with -display."""
    import shutil
    libexec = os.environ["RISK_CLIPBOARD_HOLDER_SUBDIR"]  # e.g. libexec/risk, as installed
    with tempfile.TemporaryDirectory() as prefix, tempfile.NamedTemporaryFile() as file:
        file.write(OK_TEXT)
        file.flush()
        os.makedirs(os.path.join(prefix, "bin"))
        os.makedirs(os.path.join(prefix, libexec))
        probe = shutil.copy2(PROBE, os.path.join(prefix, "bin"))
        installed = shutil.copy2(HOLDER, os.path.join(prefix, libexec))
        beside = os.path.join(prefix, "bin", os.path.basename(HOLDER))
        for label, expected in (("install layout", installed), ("beside", beside)):
            if expected == beside:
                shutil.copy2(HOLDER, beside)
            done = subprocess.run([probe, "text", file.name], capture_output=True, timeout=20)
            pid = int(done.stdout) if done.stdout.strip().isdigit() else None
            if check(pid, f"{label}: {done.stdout!r} {done.stderr!r}"):
                check(os.path.realpath(f"/proc/{pid}/exe") == os.path.realpath(expected),
                      f"{label}: started {os.path.realpath(f'/proc/{pid}/exe')}")
                check(end_holder(pid), f"{label}: holder still running after another program took the clipboard")

        done = subprocess.run([PROBE, "-display", os.environ["DISPLAY"], "text", file.name], capture_output=True,
                              timeout=20, env=dict(os.environ, DISPLAY=":4242"))
        pid = int(done.stdout) if done.stdout.strip().isdigit() else None
        if check(pid, f"-display: {done.stdout!r} {done.stderr!r}"):
            check(read_clipboard() == OK_TEXT, "-display: text not on the clipboard")
            check(end_holder(pid), "-display: holder still running after another program took the clipboard")


def start_holder(payload_bytes, env=None):
    return holder_start.start_holder(HOLDER, payload_bytes, env)


def private_display():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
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


def case_holder():
    done = subprocess.run([HOLDER], capture_output=True, timeout=5)
    check(done.returncode == 2 and b"started by the risk calculator" in done.stderr,
          f"run by hand: exit {done.returncode}, {done.stderr!r}")

    good = payload([(b"UTF8_STRING", OK_TEXT)])
    taker = Taker(b"before")
    try:
        for label, data in (("wrong magic", b"RCH2" + good[4:]), ("truncated", good[:-1]),
                            ("trailing byte", good + b"\0"),
                            ("repeated target", payload([(b"STRING", b"a"), (b"STRING", b"b")])),
                            ("reserved target", payload([(b"TARGETS", b"a")]))):
            code, answer = start_holder(data)
            check(code == 0 and answer.startswith("ERR "), f"{label}: exit {code}, answer {answer!r}")
            check(read_clipboard() == b"before", f"{label}: the clipboard changed")

        # Its answer comes only once the server has given it CLIPBOARD.
        raw = RawX()
        try:
            before = raw.owner(b"CLIPBOARD")
            code, answer = start_holder(good)
            owner = raw.owner(b"CLIPBOARD")
        finally:
            raw.close()
        check(answer.startswith("OK ") and owner not in (0, before),
              f"answered {answer!r} while CLIPBOARD was still {owner:#x} (before {before:#x})")
        if answer.startswith("OK "):
            check(end_holder(int(answer.split()[1])), "holder still running after another program took the clipboard")
    finally:
        taker.end()

    code, answer = start_holder(good, env=dict(os.environ, DISPLAY=":9999"))
    check(answer == "ERR cannot connect to the X server", f"no X server: {answer!r}")

    # Connection loss ends the holder: one on an X server of this case's own, stopped by PID.
    server, display = private_display()
    pid = None
    try:
        code, answer = start_holder(good, env=dict(os.environ, DISPLAY=display))
        check(answer.startswith("OK "), f"private display: answer {answer!r}")
        pid = int(answer.split()[1]) if answer.startswith("OK ") else None
        if pid:
            check(read_clipboard(display=display) == OK_TEXT, "private display: text not served")
    finally:
        server.terminate()
        server.wait(timeout=10)
    if pid:
        check(wait_ended(pid), "the holder still runs after its X server has gone")
        if is_running(pid):
            os.kill(pid, 9)


{"text": case_text, "image": case_image, "holder": case_holder, "contended": case_contended,
 "lookup": case_lookup}[CASE]()
sys.exit(1 if failures else 0)
