"""The layer check on small trees of its own: what it lets pass and what it reports.

    test_check_layers.py CHECK_LAYERS_SCRIPT"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = sys.argv.pop(1)
TABLE = """# Contributing

## Layers

| Folder | May include | Never |
|---|---|---|
| `core/` | the C++ standard library | Qt, anything above |
| `shell/` | `core/` | X11 |

## Next
"""


def check(files):
    """The check's exit code and report on a tree of these files (path: text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in {"CONTRIBUTING.md": TABLE, **files}.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as file:
                file.write(text)
        done = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return done.returncode, done.stderr


class LayerCheck(unittest.TestCase):
    def test_reports(self):
        cases = [
            ("includes that follow the rows", {"core/a.h": "#include <vector>\n",
                                               "shell/b.cpp": '#include "core/a.h"\n'}, None),
            ("an include up the layers", {"core/a.h": '#include "shell/b.h"\n',
                                          "shell/b.h": ""}, "core/ includes shell/b.h"),
            ("a library the row forbids", {"shell/b.cpp": "#include <xcb/xcb.h>\n"},
             "X11, which its row forbids"),
            ("a link the row forbids", {"core/CMakeLists.txt":
                                        "target_link_libraries(core PRIVATE Qt6::Core)\n",
                                        "core/a.cpp": ""}, "Qt, which the row of core/ forbids"),
            ("a folder of sources without a row", {"extra/c.c": "#include <stdio.h>\n"},
             "extra/ holds sources but has no row"),
            ("tests and benchmarks use all", {"tests/t.cpp": '#include "shell/b.h"\n',
                                              "bench/b.cpp": "#include <QWidget>\n"}, None),
            ("a build folder is no source", {"build/CMakeCache.txt": "",
                                             "build/gen.cpp": "#include <QWidget>\n"}, None),
            ("a folder without sources needs no row", {"docs/notes.md": "text\n"}, None),
        ]
        for name, files, fault in cases:
            with self.subTest(name):
                code, report = check(files)
                if fault is None:
                    self.assertEqual((code, report), (0, ""))
                else:
                    self.assertEqual(code, 1, report)
                    self.assertIn(fault, report)


if __name__ == "__main__":
    unittest.main()
