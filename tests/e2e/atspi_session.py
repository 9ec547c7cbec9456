"""A private accessibility bus for a test, as a desktop session provides one: a session bus of
its own and the AT-SPI bus launcher on it. Programs started afterwards (the calculator, and
pyatspi once imported) find the accessibility bus through DBUS_SESSION_BUS_ADDRESS."""

import os
import shutil
import subprocess
import tempfile

from waits import PATIENCE, stop_process, wait_for


BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    """Starts the session bus and the launcher; stop() ends both by their PIDs, and the launcher
    ends the accessibility bus and registry that it started."""

    def __init__(self):
        self._runtime = tempfile.mkdtemp(prefix="risk-atspi-")
        self._processes = []
        session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1",
             f"--address=unix:dir={self._runtime}"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self._processes.append(session)
        address = session.stdout.readline().strip()
        if not address:
            self.stop()
            raise AssertionError("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["XDG_RUNTIME_DIR"] = self._runtime
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)  # a desktop's own bus would come first
        # The launcher publishes the accessibility bus on the session bus and on the display.
        self._processes.append(subprocess.Popen(
            [BUS_LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        if not wait_for(self._accessibility_bus_up):
            self.stop()
            raise AssertionError("the accessibility bus did not come up")

    @staticmethod
    def _accessibility_bus_up():
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], capture_output=True, timeout=PATIENCE)
        return reply.returncode == 0 and b"unix:" in reply.stdout

    def stop(self):
        for process in reversed(self._processes):
            stop_process(process)
        shutil.rmtree(self._runtime, ignore_errors=True)
