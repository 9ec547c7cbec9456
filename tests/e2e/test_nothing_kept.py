"""Nothing is kept between runs: a run that saves through the real dialog leaves the user's
configuration, data, cache and state folders as they were, and the next run's dialog does not
start in the folder of the last one.

    test_nothing_kept.py RISK
"""

import hashlib
import os
import sys
import tempfile
import unittest

from waits import wait_for
from x11_session import Calculator, save_through_dialog

PROGRAM = sys.argv.pop(1)
USER_FOLDERS = ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME")


def snapshot(roots):
    """Every folder and file below the roots, with each file's contents."""
    found = {}
    for root in roots:
        for folder, folders, files in os.walk(root):
            for name in folders:
                found[os.path.join(folder, name)] = "folder"
            for name in files:
                path = os.path.join(folder, name)
                with open(path, "rb") as file:
                    found[path] = hashlib.sha256(file.read()).hexdigest()
    return found


class NothingKept(unittest.TestCase):
    def setUp(self):
        self.user = tempfile.TemporaryDirectory()    # HOME and the XDG folders
        self.images = tempfile.TemporaryDirectory()  # where the pictures go
        home = os.path.join(self.user.name, "home")
        self.env = {"HOME": home}
        # The default places under HOME, and each XDG folder of its own, with something in it.
        self.folders = [os.path.join(home, folder)
                        for folder in (".config", ".local/share", ".cache", ".local/state")]
        for folder in self.folders:
            os.makedirs(folder)
        for name in USER_FOLDERS:
            self.env[name] = os.path.join(self.user.name, name.lower())
            self.folders.append(self.env[name])
            os.makedirs(self.env[name])
            with open(os.path.join(self.env[name], "earlier"), "w") as file:
                file.write("left by another program\n")
        self.first = os.path.join(self.images.name, "first")
        self.second = os.path.join(self.images.name, "second")
        os.makedirs(self.first)
        os.makedirs(self.second)

    def tearDown(self):
        self.user.cleanup()
        self.images.cleanup()

    def run_calculator(self, save):
        """One run in the second folder as working folder; `save` drives its dialog."""
        calculator = Calculator(PROGRAM, env=self.env, cwd=self.second)
        self.addCleanup(calculator.close)
        save(calculator)
        calculator.key("Escape")
        self.assertEqual(calculator.wait()[0], 0)

    def test_a_run_with_saves_leaves_the_user_folders_and_the_next_run_starts_afresh(self):
        before = snapshot(self.folders)
        shot = os.path.join(self.first, "shot.bmp")

        def save_twice(calculator):
            save_through_dialog(calculator, shot)
            self.assertTrue(wait_for(lambda: os.path.exists(shot)))
            os.remove(shot)
            save_through_dialog(calculator)  # the name of the first save is offered again
            self.assertTrue(wait_for(lambda: os.path.exists(shot)))

        self.run_calculator(save_twice)
        self.assertEqual(snapshot(self.folders), before)

        # A bare name goes to the working folder, not to the folder of the run before.
        self.run_calculator(lambda calculator: save_through_dialog(calculator, "again.bmp"))
        self.assertTrue(os.path.exists(os.path.join(self.second, "again.bmp")))
        self.assertFalse(os.path.exists(os.path.join(self.first, "again.bmp")))
        self.assertEqual(snapshot(self.folders), before)


if __name__ == "__main__":
    unittest.main()
