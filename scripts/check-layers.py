#!/usr/bin/env python3
"""Checks that Voltrim's libraries depend only downward.

The floors and the allowed sibling pairs are read from the "floors" block of
ARCHITECTURE.md. Every C++ source under the source folder may include headers
of its own folder, of folders on lower floors and of the sibling folders that
the block allows; tests/<folder> follows the rule of <folder>. A folder with
floors of its own ("inside <folder>:" lines) holds its subfolders to them in
the same way, for its code and for tests/<folder>/<subfolder>; its shared test
code (tests/<folder>/ outside those subfolders, and the folders that the block
names as test code of it) sits above them. Nothing below the window floors,
nor a subfolder said to have no widgets, includes a QtWidgets header. With a
link file written by the build (cmake/Voltrim.cmake), every library may link
only libraries of those folders, and nothing without widgets may reach
Qt5::Widgets. Prints one line per fault and exits 1 when there is any.

Usage: check-layers.py [--widgets-headers QTWIDGETS_FOLDER] SOURCE_FOLDER [LINK_FILE]
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".ui")
WIDGET_MODULES = ("Qt5::Widgets",)
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
UI_HEADER = re.compile(r"<(?:header|include)[^>]*>([^<]+)</(?:header|include)>")


class Floors:
    """The rule of one level: the folders of the source tree, or the subfolders of one folder."""

    def __init__(self, where):
        self.where = where  # "" for the source tree, else the folder whose subfolders these are
        self.floor = {}  # folder -> floor number
        self.top = set()  # folders above every floor (bench)
        self.allowed = set()  # (from folder, to folder) sibling pairs
        self.widgets_from = None
        self.no_widgets = set()  # folders without widgets whatever their floor
        self.tests_use = set()  # folders that the tests of every folder may use
        self.test_code = {}  # folder outside tests/ -> the folder whose test code it is
        self.inside = {}  # folder -> Floors of its subfolders

    def read(self, line, architecture):
        key, _, value = line.partition(":")
        words = value.split()
        if key.startswith("inside ") and self.where == "":
            folder = key.split(None, 1)[1].strip()
            self.inside.setdefault(folder, Floors(folder)).read(value.strip(), architecture)
        elif key.startswith("floor ") and key.split()[1].isdigit():
            for folder in words:
                self.floor[folder] = int(key.split()[1])
        elif key == "allow":
            pair = value.split("->")
            if len(pair) != 2:
                raise SystemExit("%s: an allowed pair needs one \"->\": %s" % (architecture, line))
            self.allowed.add((pair[0].strip(), pair[1].strip()))
        elif key == "no widgets":
            self.no_widgets.update(words)
        elif key == "tests also use":
            self.tests_use.update(words)
        elif key == "top" and self.where == "":
            self.top.update(words)
        elif key == "widgets from floor" and self.where == "":
            self.widgets_from = int(words[0])
        elif key.startswith("test code of ") and self.where == "":
            for folder in words:
                self.test_code[folder] = key[len("test code of "):].strip()
        else:
            raise SystemExit("%s: unknown line in the floors block: %s" % (architecture, line))

    def known(self, folder):
        return folder in self.floor or folder in self.top

    def name(self, folder):
        return "%s/%s" % (self.where, folder) if self.where else folder

    def describe(self, folder):
        if folder in self.top:
            return "%s (above the floors)" % folder
        if self.where:
            return "%s (floor %d of %s)" % (self.name(folder), self.floor[folder], self.where)
        return "%s (floor %d)" % (folder, self.floor[folder])

    def may_use(self, user, used, is_test=False):
        """Whether code of folder user may include or link code of folder used."""
        if user == used or user in self.top:
            return True
        if used in self.top:
            return False
        if is_test and used in self.tests_use:
            return True
        return self.floor[used] < self.floor[user] or (user, used) in self.allowed

    def without_widgets(self, folder, subfolder=None):
        """The place described, when it may not use widgets; None when it may."""
        if folder in self.inside and subfolder in self.inside[folder].no_widgets:
            return "%s/%s (without widgets)" % (folder, subfolder)
        if folder in self.floor and self.floor[folder] < self.widgets_from:
            return self.describe(folder)
        return None


class Place:
    """Where a path below the source folder sits for the rule."""

    def __init__(self, relative, floors):
        parts = relative.replace(os.sep, "/").split("/")
        self.is_test = parts[0] == "tests" and len(parts) > 2
        if self.is_test:
            parts = parts[1:]
        self.shared = False  # test code of the folder outside its inner floors
        if parts[0] in floors.test_code:
            self.folder = floors.test_code[parts[0]]
            self.subfolder = None
            self.is_test = True
            self.shared = True
        else:
            self.folder = parts[0]
            self.subfolder = parts[1] if len(parts) > 2 else None
        inner = floors.inside.get(self.folder)
        self.inner = inner if inner and inner.floor else None
        if self.inner and self.subfolder not in self.inner.floor:
            self.shared = self.is_test
            self.subfolder = None if self.is_test else self.subfolder

    def outside_inner_floors(self):
        """A folder of the program's own code that its folder's inner floors leave out, or None."""
        if not self.inner or self.is_test or self.subfolder in self.inner.floor:
            return None
        if self.subfolder is None:
            return "%s/ (beside its subfolders)" % self.folder
        return "%s/%s" % (self.folder, self.subfolder)


def is_build_folder(path):
    return os.path.exists(os.path.join(path, "CMakeCache.txt"))


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        subfolders[:] = sorted(
            d for d in subfolders if not d.startswith(".") and not is_build_folder(os.path.join(folder, d))
        )
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), root)


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            if path.endswith(".ui"):
                for match in UI_HEADER.finditer(line):
                    yield number, match.group(1).strip(), True
            else:
                match = INCLUDE.match(line)
                if match:
                    yield number, match.group(1) or match.group(2), match.group(1) is not None


def widgets_header(name, quoted, widgets_headers):
    """Whether an include names a header of QtWidgets."""
    if quoted:
        return False
    if name == "QtWidgets" or name.startswith("QtWidgets/"):
        return True
    return name in widgets_headers


def inner_fault(user, used):
    """Why user may not include used under the floors inside their folder, or None."""
    if not user.inner or user.folder != used.folder or used.subfolder is None or used.shared:
        return None
    if user.subfolder is None or used.subfolder not in user.inner.floor:
        return None  # shared test code, or a folder reported as on no floor
    if user.inner.may_use(user.subfolder, used.subfolder, user.is_test):
        return None
    return "%s may not include %s" % (user.inner.describe(user.subfolder), user.inner.describe(used.subfolder))


def check_includes(root, floors, widgets_headers):
    faults = []
    unknown = set()
    for relative in source_files(root):
        parts = relative.replace(os.sep, "/").split("/")
        if len(parts) == 1:
            continue
        user = Place(relative, floors)
        if not floors.known(user.folder):
            unknown.add(("tests/" if user.is_test else "") + user.folder)
            continue
        if user.outside_inner_floors():
            unknown.add(user.outside_inner_floors())
            continue
        without_widgets = floors.without_widgets(user.folder, user.subfolder)
        directory = os.path.dirname(os.path.join(root, relative))
        for number, name, quoted in includes(os.path.join(root, relative)):
            where = "%s:%d: includes \"%s\"" % (relative, number, name)
            if without_widgets and widgets_header(name, quoted, widgets_headers):
                faults.append("%s: %s may not include QtWidgets" % (where, without_widgets))
                continue
            beside = os.path.join(directory, name)
            if quoted and os.path.exists(beside):
                target = os.path.relpath(os.path.normpath(beside), root)
            else:
                target = os.path.normpath(name)
            target_parts = target.replace(os.sep, "/").split("/")
            if len(target_parts) < 2 or not os.path.isdir(os.path.join(root, target_parts[0])):
                continue  # a system, Qt or generated header, or one outside the source folder
            used = Place(target, floors)
            if used.is_test and not user.is_test:
                faults.append("%s: program code includes test code" % where)
            elif not floors.known(used.folder):
                faults.append("%s: %s is on no floor of ARCHITECTURE.md" % (where, used.folder))
            elif not floors.may_use(user.folder, used.folder):
                faults.append(
                    "%s: %s may not include %s"
                    % (where, floors.describe(user.folder), floors.describe(used.folder))
                )
            elif inner_fault(user, used):
                faults.append("%s: %s" % (where, inner_fault(user, used)))
    for folder in sorted(unknown):
        faults.append("%s: a folder with sources that is on no floor of ARCHITECTURE.md" % folder)
    return faults


def read_links(path):
    """target -> (kind, folder or None, [linked names]) from the build's link file."""
    targets = {}
    with open(path, encoding="utf-8") as text:
        for line in text:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 4:
                continue
            name, kind, folder, linked = fields
            names = []
            for item in filter(None, linked.split(",")):
                item = re.sub(r"^\$<LINK_ONLY:(.*)>$", r"\1", item)
                if not item.startswith("$<") and not item.startswith("-"):
                    names.append(item)
            targets[name] = (kind, folder or None, names)
    return targets


def widget_path(name, targets, seen):
    """The chain of links from name to a widget module, or None."""
    if name in WIDGET_MODULES:
        return [name]
    if name in seen or name not in targets:
        return None
    seen.add(name)
    for linked in targets[name][2]:
        chain = widget_path(linked, targets, seen)
        if chain:
            return [name] + chain
    return None


def check_links(path, floors):
    faults = []
    targets = read_links(path)
    for name, (kind, folder, linked) in sorted(targets.items()):
        if folder is None:
            continue  # imported
        user = Place(folder + "/x", floors)
        if not floors.known(user.folder):
            continue  # reported by the include check when it has sources
        for other in linked:
            if other not in targets or targets[other][1] is None:
                continue
            used = Place(targets[other][1] + "/x", floors)
            if used.is_test and not user.is_test:
                faults.append("%s links %s: program code links test code" % (name, other))
            elif floors.known(used.folder) and not floors.may_use(user.folder, used.folder):
                faults.append(
                    "%s links %s: %s may not use %s"
                    % (name, other, floors.describe(user.folder), floors.describe(used.folder))
                )
        without_widgets = floors.without_widgets(user.folder, user.subfolder)
        if without_widgets:
            chain = widget_path(name, targets, set())
            if chain:
                faults.append(
                    "%s of %s links %s (%s)" % (name, without_widgets, chain[-1], " -> ".join(chain))
                )
    return faults


def main(arguments):
    widgets_headers = set()
    if len(arguments) > 2 and arguments[1] == "--widgets-headers":
        widgets_headers = set(os.listdir(arguments[2]))
        arguments = arguments[:1] + arguments[3:]
    if len(arguments) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = os.path.abspath(arguments[1])
    architecture = os.path.join(root, "ARCHITECTURE.md")
    floors = Floors("")
    with open(architecture, encoding="utf-8") as text:
        block = re.search(r"```floors\n(.*?)```", text.read(), re.S)
    if not block:
        raise SystemExit(architecture + ": no ```floors block")
    for line in block.group(1).splitlines():
        line = line.split("#", 1)[0].strip()
        if line:
            floors.read(line, architecture)
    faults = check_includes(root, floors, widgets_headers)
    if len(arguments) == 3:
        faults += check_links(arguments[2], floors)
    for fault in faults:
        print(fault)
    if faults:
        print("%d layer fault(s); the floors are in ARCHITECTURE.md" % len(faults))
        return 1
    print("layers: every include and link goes downward")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
