"""What the fault tests share: the message boxes as the calculator reports them on standard
error with the box log plugin (tests/tools/error_box_log.cpp), the calculator started as
another user, the save dialog driven as a user drives it, and processes found by PID."""

import os
import queue
import subprocess
import tempfile
import threading

from waits import PATIENCE, run, wait_for
from window_facts import OUTPUT_AREAS
from x11_session import Calculator, window_focused


def box_log_env(plugins):
    """The environment that loads the box log plugin from the folder `plugins`."""
    return {"QT_PLUGIN_PATH": plugins, "QT_QPA_GENERIC_PLUGINS": "risk-box-log"}


class Boxes:
    """The calculator's message boxes, one ("shown" or "closed", title, text) per event."""

    def __init__(self, calculator):
        self.events = queue.Queue()
        self.other = []  # whatever else the program wrote on standard error
        self.thread = threading.Thread(target=self._read, args=(calculator.process.stderr,),
                                       daemon=True)
        self.thread.start()

    def _read(self, stream):
        for raw in stream:
            line = raw.decode(errors="replace").rstrip("\n")
            if line.startswith("box "):
                what, _, rest = line[4:].partition(": ")
                title, _, text = rest.partition(": ")
                self.events.put((what, title, text))
            else:
                self.other.append(line)

    def next(self, timeout=PATIENCE):
        """The next box event; fails instead of waiting for ever."""
        try:
            return self.events.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError("no message box event; standard error: %r" % self.other)

    def expect_none(self, seconds):
        try:
            event = self.events.get(timeout=seconds)
        except queue.Empty:
            return
        raise AssertionError(f"unexpected message box {event}")


def unprivileged_command(program, user="nobody"):
    """A command that starts program as user when we are root (permissions do not stop root)."""
    if os.geteuid() != 0:
        return [program]
    return ["setpriv", f"--reuid={user}", f"--regid={user_group(user)}", "--clear-groups",
            program]


def user_group(user):
    import pwd
    return pwd.getpwnam(user).pw_gid


def user_ids(user="nobody"):
    import pwd
    entry = pwd.getpwnam(user)
    return entry.pw_uid, entry.pw_gid


class CommandCalculator(Calculator):
    """The calculator started through a command (for example as another user)."""

    def __init__(self, command, env=None):
        folder = tempfile.mkdtemp(prefix="risk-start.")
        self._start_folder = folder
        script = os.path.join(folder, "start")
        with open(script, "w") as file:
            file.write("#!/bin/sh\nexec " + " ".join(f"'{part}'" for part in command) + "\n")
        os.chmod(script, 0o755)
        try:
            super().__init__(script, env=env)
        except BaseException:
            if hasattr(self, "process"):
                Calculator.close(self)
            subprocess.run(["rm", "-rf", folder])
            raise

    def close(self):
        super().close()
        subprocess.run(["rm", "-rf", self._start_folder])


def private_home(owner=None):
    """HOME and XDG folders of their own (the dialog writes its settings there), owned by
    owner (uid, gid) when given."""
    home = tempfile.mkdtemp(prefix="risk-home.")
    env = {"HOME": home}
    for name, sub in (("XDG_CONFIG_HOME", ".config"), ("XDG_CACHE_HOME", ".cache"),
                      ("XDG_RUNTIME_DIR", "runtime")):
        path = os.path.join(home, sub)
        os.makedirs(path, mode=0o700)
        env[name] = path
    if owner is not None:
        os.chmod(home, 0o755)
        for root, dirs, _ in os.walk(home):
            os.chown(root, *owner)
    return home, env


def dismiss_box(title="risk"):
    """Presses Return in the message box once it is on the screen with the input focus: a key
    sent before would go to the window beneath."""
    if not wait_for(lambda: window_focused(title), step=0.02):
        raise AssertionError("the message box never got the input focus")
    run("xdotool", "key", "Return")


def pointer_away():
    """Off the window (it is centred on a large screen), so that no hover changes a picture."""
    run("xdotool", "mousemove", "2", "2")


def crops(image, areas=OUTPUT_AREAS):
    return [list(image.crop(area).getdata()) for area in areas]


def process_running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            state = stat.read().rsplit(")", 1)[1].split()[0]
    except (FileNotFoundError, ProcessLookupError):  # gone before the open, or before the read
        return False
    return state not in "ZX"


def holders_on_this_display():
    """PIDs of running clipboard holders that serve this test's X server."""
    found = []
    display = os.environ["DISPLAY"].encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.path.basename(os.readlink(f"/proc/{entry}/exe")) != "risk-clipboard-holder":
                continue
            with open(f"/proc/{entry}/environ", "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if b"DISPLAY=" + display in environment and process_running(int(entry)):
            found.append(int(entry))
    return found


def selection_owner(name):
    """The window that owns the selection (0 for none), asked of the X server directly: a
    conversion would need an answer from the owner."""
    return int(subprocess.run([os.environ["RISK_SELECTION_REQUEST"], "-s", name.decode(), "owner"],
                              capture_output=True, check=True, timeout=PATIENCE).stdout)


class Taker:
    """Another program taking the clipboard, in the foreground so that it ends by its PID."""

    def __init__(self, text):
        before = selection_owner(b"CLIPBOARD")
        self.process = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                        stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.process.stdin.write(text)
        self.process.stdin.close()
        if not wait_for(lambda: selection_owner(b"CLIPBOARD") not in (0, before), step=0.01):
            self.end()
            raise AssertionError("the other program did not get the clipboard")

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=PATIENCE)
