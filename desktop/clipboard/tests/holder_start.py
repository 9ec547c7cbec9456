"""What the holder tests share: starting a clipboard holder by hand, the way the program does
(the payload on descriptor 3, the ready pipe on descriptor 4, a go pipe on descriptor 5 where
asked for), and following its process."""

import fcntl
import os
import select
import struct
import subprocess
import time

from waits import PATIENCE, wait_for

OK_TEXT = b"OK\r\n<6            \r\nUnconfirmed\r\nImportant\r\n40\r\nModerate Risk\r\n"


def payload(targets):
    """The framing the holder reads, written independently of the program's encoder."""
    out = b"RCH1" + struct.pack("<I", len(targets))
    for name, data in targets:
        out += struct.pack("<I", len(name)) + name + struct.pack("<Q", len(data)) + data
    return out


def start_holder(holder, payload_bytes, env=None, go=None):
    """Starts the holder by hand the way the program does; returns (exit code, answer line).
    `go`, a pipe's read end, is handed over as the go pipe."""
    created = os.memfd_create("payload")
    os.write(created, payload_bytes)
    os.lseek(created, 0, os.SEEK_SET)
    ready_read, ready_low = os.pipe()
    # Above 5, so that placing one at 3, 4 or 5 cannot overwrite another.
    memory, ready_write = (fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)
                           for fd in (created, ready_low))
    go_high = fcntl.fcntl(go, fcntl.F_DUPFD_CLOEXEC, 10) if go is not None else None
    os.close(created)
    os.close(ready_low)

    def place():
        os.dup2(memory, 3)
        os.dup2(ready_write, 4)
        if go_high is not None:
            os.dup2(go_high, 5)

    first = subprocess.Popen([holder], preexec_fn=place,
                             pass_fds=(3, 4) if go is None else (3, 4, 5), env=env,
                             stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL, start_new_session=True)
    os.close(memory)
    os.close(ready_write)
    if go_high is not None:
        os.close(go_high)
    code = first.wait(timeout=PATIENCE)
    answer = b""
    deadline = time.monotonic() + PATIENCE
    while not answer.endswith(b"\n") and select.select([ready_read], [], [],
                                                       deadline - time.monotonic())[0]:
        chunk = os.read(ready_read, 256)
        if not chunk:
            break
        answer += chunk
    os.close(ready_read)
    return code, answer.decode(errors="replace").strip()


def process_state(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return fields[0], int(fields[1]), int(fields[3])  # state, parent, session
    except (FileNotFoundError, ProcessLookupError):  # gone before the open, or before the read
        return None


def is_running(pid):
    state = process_state(pid)
    return state is not None and state[0] not in "ZX"


def wait_ended(pid):
    return wait_for(lambda: not is_running(pid), step=0.01)
