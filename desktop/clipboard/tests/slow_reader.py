"""Real clipboard readers slowed as on a busy machine: strace delays each of their calls that
waits for data, and stops them in the middle of a transfer, so that another program can take
the clipboard while they are reading."""

import os
import signal
import subprocess
import time

from waits import PATIENCE


class SlowReader:
    """`command` under strace, its standard output in a file; each call of the kind that it
    waits in (xclip's poll(), the read() of the cat that wl-paste runs) waits `delay_ms` first."""

    def __init__(self, folder, command, waiting_call, delay_ms):
        self.trace = os.path.join(folder, "reader.trace")
        self.output = os.path.join(folder, "reader.out")
        with open(self.output, "wb") as out:
            self.process = subprocess.Popen(
                ["strace", "-f", "-qq", "-o", self.trace, "-e",
                 "trace=" + ",".join(sorted({"recvfrom", "recvmsg", "read", waiting_call})),
                 "-e", f"inject={waiting_call}:delay_enter={delay_ms * 1000}", *command],
                stdout=out, stderr=subprocess.PIPE)

    def stop_after(self, condition, seconds=2 * PATIENCE):
        """Stops the reader (SIGSTOP) once `condition` holds for it; false when it ended first."""
        deadline = time.monotonic() + seconds
        while not condition(self):
            if self.process.poll() is not None or time.monotonic() > deadline:
                return False
            time.sleep(0.01)
        self._signal(signal.SIGSTOP)
        return True

    def largest_read(self):
        """The most bytes one socket or pipe read of the reader has had."""
        sizes = [0]
        for line in self._trace_text().splitlines():
            call = line.split(maxsplit=1)[-1].partition("(")[0]
            result = line.rpartition(") = ")[2].split()
            if call in ("recvfrom", "recvmsg", "read") and result and result[0].isdigit():
                sizes.append(int(result[0]))
        return max(sizes)

    def written(self):
        return os.path.getsize(self.output)

    def resume(self):
        self._signal(signal.SIGCONT)

    def _signal(self, number):
        for pid in self._traced():
            try:
                os.kill(pid, number)
            except ProcessLookupError:
                pass  # one of the reader's processes that has done its part

    def finish(self, seconds=2 * PATIENCE):
        """Exit code, the bytes written and standard error once the reader has ended."""
        try:
            _, errors = self.process.communicate(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.kill()
            return None, self.bytes(), "hung"
        return self.process.returncode, self.bytes(), errors.decode(errors="replace")

    def bytes(self):
        with open(self.output, "rb") as out:
            return out.read()

    def kill(self):
        """Ends the reader, a stopped one too, and then strace."""
        if self.process.poll() is None:
            for pid in self._traced():
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            self.process.kill()
        self.process.communicate()

    def _trace_text(self):
        try:
            with open(self.trace, errors="replace") as trace:
                return trace.read()
        except FileNotFoundError:
            return ""

    def _traced(self):
        return {int(line.split()[0]) for line in self._trace_text().splitlines()
                if line.split() and line.split()[0].isdigit()} - {self.process.pid}
