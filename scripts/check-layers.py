#!/usr/bin/python3
"""Fails when a source or a CMake target crosses a layer the wrong way.

    scripts/check-layers.py [SOURCE_DIR]

The rules are the layer table of CONTRIBUTING.md, read from there. In each row, the
back-quoted paths of "May include" are what the folder's files may include of the project
(a folder ends in "/"; the folder's own files are always allowed; "everything" allows all);
the libraries that "Never" names (Qt, X11, Wayland, CUPS, fontconfig) are those it may
neither include nor link. A CMake target may link a target of the project when every source
of that target is an allowed header or a source of one (same name, .cpp). Tests and
benchmarks are free to use everything, as they put the layers together. Every other top folder
that holds C or C++ sources needs a row: one without is a fault, not a folder left unchecked."""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                       os.path.join(os.path.dirname(__file__), ".."))
FREE_FOLDERS = ("bench", "tests")
SOURCES = (".cpp", ".h", ".c")

# The system headers and imported CMake targets of each library the table can name.
LIBRARIES = {
    "Qt": (r"Q[A-Za-z]+(/|$)|Qt[A-Za-z]+/", r"Qt6::"),
    "X11": (r"xcb/|X11/", r"PkgConfig::RISK_(XCB|X11)$"),
    "Wayland": (r"wayland-", r"PkgConfig::RISK_WAYLAND"),
    "CUPS": (r"cups/", r"Risk::Cups$"),
    "fontconfig": (r"fontconfig/", r"PkgConfig::RISK_FONTCONFIG$"),
}


def layer_table():
    """{top folder: (allowed project paths or None for all, forbidden library names)}"""
    with open(os.path.join(ROOT, "CONTRIBUTING.md"), encoding="utf-8") as file:
        text = file.read()
    section = text.split("\n## Layers\n", 1)[1].split("\n## ", 1)[0]
    rules = {}
    for line in section.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        folder = cells[0].strip("`/")
        allowed = (None if "everything" in cells[1]
                   else set(re.findall(r"`([^`]*/[^`]*)`", cells[1])))
        never = {name for name in LIBRARIES if re.search(rf"\b{name}\b", cells[2])}
        rules[folder] = (allowed, never)
    if not rules:
        sys.exit("check-layers.py: no layer table in CONTRIBUTING.md")
    return rules


def holds_sources(folder):
    return any(name.endswith(SOURCES) for _, _, names in os.walk(folder) for name in names)


def top_folders():
    """The top folders that hold C or C++ sources; build folders and hidden ones aside."""
    found = []
    for name in sorted(os.listdir(ROOT)):
        folder = os.path.join(ROOT, name)
        if (os.path.isdir(folder) and not name.startswith(".")
                and not os.path.exists(os.path.join(folder, "CMakeCache.txt"))
                and holds_sources(folder)):
            found.append(name)
    return found


TOP_FOLDERS = top_folders()


def folders_without_rows(rules):
    for folder in TOP_FOLDERS:
        if folder not in rules and folder not in FREE_FOLDERS:
            yield (f"{folder}/ holds sources but has no row in CONTRIBUTING.md's layer table, "
                   "so nothing says what it may include")


def top_folder(path):
    return path.split("/", 1)[0]


def is_free(path):
    """Tests and benchmarks: whatever the layers hold, they may use."""
    return top_folder(path) in FREE_FOLDERS or "/tests/" in f"/{path}"


def allows(allowed, folder, target):
    if allowed is None or top_folder(target) == folder:
        return True
    return any(target.startswith(entry) if entry.endswith("/") else target == entry
               for entry in allowed)


def project_files(suffixes):
    for folder in TOP_FOLDERS:
        for directory, _, names in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(names):
                if name.endswith(suffixes):
                    yield os.path.relpath(os.path.join(directory, name), ROOT)


def include_faults(rules):
    for path in project_files(SOURCES):
        folder = top_folder(path)
        if is_free(path) or folder not in rules:
            continue
        allowed, never = rules[folder]
        with open(os.path.join(ROOT, path), encoding="utf-8") as file:
            for number, line in enumerate(file, 1):
                match = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', line)
                if not match:
                    continue
                bracket, header = match.groups()
                where = f"{path}:{number}: {folder}/ includes {header}"
                if bracket == '"' and top_folder(header) in TOP_FOLDERS:
                    if not allows(allowed, folder, header):
                        yield f"{where}, which its row does not allow"
                for name in never:
                    if bracket == "<" and re.match(LIBRARIES[name][0], header):
                        yield f"{where}: {name}, which its row forbids"


def cmake_commands(name):
    """(folder of the CMakeLists.txt, first argument, other arguments) of each call."""
    for path in project_files(("CMakeLists.txt",)):
        with open(os.path.join(ROOT, path), encoding="utf-8") as file:
            text = re.sub(r"#.*", "", file.read())
        for match in re.finditer(rf"\b{name}\s*\(([^)]*)\)", text):
            words = match.group(1).split()
            if words:
                yield os.path.dirname(path), words[0], words[1:]


def link_faults(rules):
    sources = {}  # project target: (its folder, its sources spelt from the top folder)
    for command in ("add_library", "add_executable"):
        for directory, target, words in cmake_commands(command):
            sources[target] = (directory, {f"{directory}/{word}" for word in words
                                           if word.endswith(SOURCES)})

    def implementations(allowed):
        headers = {entry for entry in allowed if entry.endswith(".h")}
        return headers | {header[:-2] + ".cpp" for header in headers}

    for directory, target, words in cmake_commands("target_link_libraries"):
        folder = top_folder(directory)
        if is_free(directory + "/") or folder not in rules:
            continue
        allowed, never = rules[folder]
        for linked in words:
            where = f"{directory}/CMakeLists.txt: {target} links {linked}"
            if linked in sources and allowed is not None:
                linked_folder, linked_sources = sources[linked]
                if not (allows(allowed, folder, linked_folder + "/")
                        or linked_sources <= implementations(allowed)):
                    yield f"{where}, which the row of {folder}/ does not allow"
            for name in never:
                if re.match(LIBRARIES[name][1], linked):
                    yield f"{where}: {name}, which the row of {folder}/ forbids"


rules = layer_table()
faults = [*folders_without_rows(rules), *include_faults(rules), *link_faults(rules)]
for fault in faults:
    print(fault, file=sys.stderr)
sys.exit(1 if faults else 0)
