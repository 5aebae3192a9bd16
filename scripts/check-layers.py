#!/usr/bin/env python3
"""Checks that Voltrim's libraries depend only downward.

The floors and the allowed sibling pairs are read from the "floors" block of
ARCHITECTURE.md. Every C++ source under the source folder may include headers
of its own folder, of folders on lower floors and of the sibling folders that
the block allows; tests/<folder> follows the rule of <folder>. With a link
file written by the build (cmake/Voltrim.cmake), every library may link only
libraries of those folders, and nothing below the window floors may reach
Qt5::Widgets. Prints one line per fault and exits 1 when there is any.

Usage: check-layers.py SOURCE_FOLDER [LINK_FILE]
"""

import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".ui")
WIDGET_MODULES = ("Qt5::Widgets",)
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')
UI_HEADER = re.compile(r"<(?:header|include)[^>]*>([^<]+)</(?:header|include)>")


class Floors:
    def __init__(self, architecture):
        self.floor = {}  # folder -> floor number
        self.top = set()  # folders above every floor (bench)
        self.allowed = set()  # (from folder, to folder) sibling pairs
        self.widgets_from = None
        with open(architecture, encoding="utf-8") as text:
            block = re.search(r"```floors\n(.*?)```", text.read(), re.S)
        if not block:
            raise SystemExit(architecture + ": no ```floors block")
        for line in block.group(1).splitlines():
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            key, _, value = line.partition(":")
            words = value.split()
            if key.startswith("floor "):
                for folder in words:
                    self.floor[folder] = int(key.split()[1])
            elif key == "top":
                self.top.update(words)
            elif key == "allow":
                pair = value.split("->")
                self.allowed.add((pair[0].strip(), pair[1].strip()))
            elif key == "widgets from floor":
                self.widgets_from = int(words[0])
            else:
                raise SystemExit("%s: unknown line in the floors block: %s" % (architecture, line))

    def known(self, folder):
        return folder in self.floor or folder in self.top

    def describe(self, folder):
        if folder in self.top:
            return "%s (above the floors)" % folder
        return "%s (floor %d)" % (folder, self.floor[folder])

    def may_use(self, user, used):
        """Whether code of folder user may include or link code of folder used."""
        if user == used or user in self.top:
            return True
        if used in self.top:
            return False
        return self.floor[used] < self.floor[user] or (user, used) in self.allowed

    def without_widgets(self, folder):
        return folder in self.floor and self.floor[folder] < self.widgets_from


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


def owner(relative):
    """The folder whose rule applies to a path below the source folder, and whether it is test code."""
    parts = relative.replace(os.sep, "/").split("/")
    if parts[0] == "tests" and len(parts) > 2:
        return parts[1], True
    return parts[0], False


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


def check_includes(root, floors):
    faults = []
    unknown = set()
    for relative in source_files(root):
        parts = relative.replace(os.sep, "/").split("/")
        if len(parts) == 1:
            continue
        folder, is_test = owner(relative)
        if not floors.known(folder):
            unknown.add(("tests/" if is_test else "") + folder)
            continue
        directory = os.path.dirname(os.path.join(root, relative))
        for number, name, quoted in includes(os.path.join(root, relative)):
            beside = os.path.join(directory, name)
            if quoted and os.path.exists(beside):
                target = os.path.relpath(os.path.normpath(beside), root)
            else:
                target = os.path.normpath(name)
            target_parts = target.replace(os.sep, "/").split("/")
            if len(target_parts) < 2 or not os.path.isdir(os.path.join(root, target_parts[0])):
                continue  # a system, Qt or generated header, or one outside the source folder
            used, used_is_test = owner(target)
            where = "%s:%d: includes \"%s\"" % (relative, number, name)
            if used_is_test and not is_test:
                faults.append("%s: program code includes test code" % where)
            elif not floors.known(used):
                faults.append("%s: %s is on no floor of ARCHITECTURE.md" % (where, used))
            elif not floors.may_use(folder, used):
                faults.append(
                    "%s: %s may not include %s" % (where, floors.describe(folder), floors.describe(used))
                )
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
        user, is_test = owner(folder + "/x")
        if not floors.known(user):
            continue  # reported by the include check when it has sources
        for other in linked:
            if other not in targets or targets[other][1] is None:
                continue
            used, used_is_test = owner(targets[other][1] + "/x")
            if used_is_test and not is_test:
                faults.append("%s links %s: program code links test code" % (name, other))
            elif floors.known(used) and not floors.may_use(user, used):
                faults.append(
                    "%s links %s: %s may not use %s"
                    % (name, other, floors.describe(user), floors.describe(used))
                )
        if floors.without_widgets(user):
            chain = widget_path(name, targets, set())
            if chain:
                faults.append(
                    "%s of %s links %s (%s)"
                    % (name, floors.describe(user), chain[-1], " -> ".join(chain))
                )
    return faults


def main(arguments):
    if len(arguments) not in (2, 3):
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    root = os.path.abspath(arguments[1])
    floors = Floors(os.path.join(root, "ARCHITECTURE.md"))
    faults = check_includes(root, floors)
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
