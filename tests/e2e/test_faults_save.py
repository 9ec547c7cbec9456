"""Saves that fail, through the real window and dialog: the error box says why, a file that
stood there is intact, no temporary file is left, the output buttons are back and the
calculator goes on. (A path naming a folder never leaves Qt's dialog, which goes into the
folder: window/tests/tst_save_faults.cpp covers that case.)

    test_faults_save.py RISK BOX_LOG_PLUGINS RISK_SCORE
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from fault_session import (Boxes, CommandCalculator, box_log_env, crops, dismiss_box,
                           pointer_away, private_home, unprivileged_command, user_ids)
from waits import wait_for
from window_facts import TITLE
from x11_session import save_through_dialog, scorer_answer, window_focused

PROGRAM, PLUGINS, SCORER = sys.argv[1:4]
del sys.argv[1:4]

OLD = b"BM an older picture"


def old_picture_in(folder):
    """The target the save should replace: a file of OLD bytes in folder."""
    path = os.path.join(folder, "shot.bmp")
    with open(path, "wb") as file:
        file.write(OLD)
    return path


def missing_folder(test, root):
    return os.path.join(root, "missing", "shot.bmp"), None


def folder_without_write_permission(test, root):
    folder = os.path.join(root, "locked")
    os.mkdir(folder)
    path = old_picture_in(folder)
    os.chmod(path, 0o644)
    os.chmod(folder, 0o555)
    return path, OLD


def file_without_write_permission(test, root):
    """In a folder the calculator may write to: replacing the file would still go round its
    protection."""
    folder = os.path.join(root, "open")
    os.mkdir(folder)
    path = old_picture_in(folder)
    os.chmod(path, 0o444)
    if os.geteuid() == 0:
        for item in (folder, path):
            os.chown(item, *user_ids())
    return path, OLD


def as_root(*command):
    """The command as root: through sudo for a user who may use it without a password prompt."""
    if os.geteuid() == 0:
        return list(command)
    if subprocess.run(["sudo", "-n", "true"], capture_output=True).returncode != 0:
        raise unittest.SkipTest(f"{command[0]} needs root, or sudo rights without a prompt")
    return ["sudo", "-n", *command]


def small_file_system(test, root):
    """A file system with room for the old file but not for the new one."""
    folder = os.path.join(root, "small")
    os.mkdir(folder)
    mounted = subprocess.run(as_root("mount", "-t", "tmpfs", "-o", "size=256k,mode=0777",
                                     "tmpfs", folder), capture_output=True)
    if mounted.returncode != 0:
        raise unittest.SkipTest("cannot mount a small tmpfs: "
                                + mounted.stderr.decode(errors="replace").strip())
    test.mounts.append(folder)
    return folder


def full_disk_over_old_file(test, root):
    return old_picture_in(small_file_system(test, root)), OLD


def full_disk_new_file(test, root):
    return os.path.join(small_file_system(test, root), "shot.bmp"), None


class SaveFaults(unittest.TestCase):
    # name, how the target is made, the error box's text, runs unprivileged
    CASES = [
        ("missing folder", missing_folder, "Cannot create file {}.", False),
        ("folder without write permission", folder_without_write_permission,
         "Cannot create file {}.", True),
        ("file without write permission", file_without_write_permission,
         "Cannot create file {}.", True),
        ("full disk, over an old file", full_disk_over_old_file, "Stream write error.", False),
        ("full disk, a new file", full_disk_new_file, "Stream write error.", False),
    ]

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="risk-save-faults.")
        os.chmod(self.root, 0o755)  # reachable by the unprivileged user
        self.mounts = []
        self.homes = []

    def tearDown(self):
        for folder in self.mounts:
            subprocess.run(as_root("umount", folder), check=False)
        for folder in self.homes:
            shutil.rmtree(folder, ignore_errors=True)
        for folder, _, _ in os.walk(self.root):
            os.chmod(folder, 0o755)
        shutil.rmtree(self.root, ignore_errors=True)

    def test_failed_saves(self):
        for name, prepare, message, unprivileged in self.CASES:
            with self.subTest(name):
                if unprivileged and os.geteuid() == 0 and shutil.which("setpriv") is None:
                    self.skipTest(f"{name}: as root, permissions do not stop writes, and "
                                  "setpriv is missing to run the calculator as nobody")
                self.check_failed_save(prepare, message, unprivileged)

    def check_failed_save(self, prepare, message, unprivileged):
        case_root = tempfile.mkdtemp(dir=self.root)
        os.chmod(case_root, 0o755)
        path, old = prepare(self, case_root)
        folder = os.path.dirname(path)
        entries = sorted(os.listdir(folder)) if os.path.isdir(folder) else None

        owner = user_ids() if unprivileged and os.geteuid() == 0 else None
        home, env = private_home(owner)
        self.homes.append(home)
        command = unprivileged_command(PROGRAM) if unprivileged else [PROGRAM]
        calculator = CommandCalculator(command, env={**env, **box_log_env(PLUGINS)})
        try:
            boxes = Boxes(calculator)
            pointer_away()
            before = calculator.screenshot()
            save_through_dialog(calculator, path)
            self.assertEqual(boxes.next(), ("shown", "risk", message.format(path)))
            # While the box is open: the old file as it was, nothing else in the folder.
            if old is not None:
                with open(path, "rb") as file:
                    self.assertEqual(file.read(), old)
            else:
                self.assertFalse(os.path.exists(path))
            if entries is not None:
                self.assertEqual(sorted(os.listdir(folder)), entries, "a temporary file is left")
            dismiss_box()
            self.assertEqual(boxes.next()[0], "closed")
            pointer_away()
            # The window is repainted, and gets the focus back, some time after the box has gone.
            wait_for(lambda: crops(calculator.screenshot()) == crops(before))
            self.assertEqual(crops(calculator.screenshot()), crops(before),
                             "the output buttons are not back as they were")
            self.assertTrue(wait_for(lambda: window_focused(TITLE)),
                            "the calculator did not get the focus back")
            # The calculator goes on: the probability slider still has the keys.
            calculator.key("Down", "Down", "Down", "Return")
            code, out = calculator.wait()
            self.assertEqual((code, out), (0, scorer_answer(SCORER, 3, 20, 40)))
            boxes.expect_none(0.1)
        finally:
            calculator.close()


if __name__ == "__main__":
    unittest.main()
