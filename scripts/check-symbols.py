#!/usr/bin/env python3
"""Checks that every function a program binds to has one provider.

The dynamic loader binds a name to the first of the program's shared
libraries that exports it. When two libraries export a function of the same
name, every caller gets the first one, also a caller written for the other:
two zip libraries with the same entry points but different arguments are
such a pair. For each program this lists its shared libraries (ldd, in load
order), the functions each exports and the names that the program and each
library import (readelf --dyn-syms), and reports every imported name that two
or more libraries could provide, unless an allow-list rule excuses it.

A symbol version takes part as the loader uses it: a reference to foo@V is
provided by foo@V or by foo@@V and by an unversioned foo; a reference without
a version by foo@@V or an unversioned foo.

An allow-list file holds one rule a line, "allow: LIBS [| SYMBOLS] -- REASON",
where LIBS and SYMBOLS are shell patterns separated by spaces (SYMBOLS
defaults to every name). A rule excuses a name when the name matches one of
its symbol patterns, its first library pattern matches one of the libraries
that provide the name, and every such library matches one of its library
patterns. Lines starting with "#" are comments.

Prints one line per ambiguous name and exits 1 when there is any.

Usage: check-symbols.py [--allow FILE]... PROGRAM...
"""

import fnmatch
import os
import re
import subprocess
import sys

FUNCTION_TYPES = ("FUNC", "IFUNC")
# readelf --dyn-syms -W: Num: Value Size Type Bind Vis Ndx Name
SYMBOL_LINE = re.compile(
    r"^\s*\d+:\s+[0-9a-fA-F]+\s+\S+\s+(\w+)\s+(\w+)\s+(\w+)\s+(?:\[[^\]]*\]\s+)?(\S+)\s+(\S+)"
)
LDD_LINE = re.compile(r"^\s*(\S+)\s+=>\s+(not found|.*?\s+\(0x[0-9a-fA-F]+\))\s*$")
LDD_DIRECT = re.compile(r"^\s*(/\S+)\s+\(0x[0-9a-fA-F]+\)\s*$")


class Rule:
    def __init__(self, libraries, symbols, reason, where):
        self.libraries = libraries
        self.symbols = symbols
        self.reason = reason
        self.where = where

    def excuses(self, name, providers):
        names = [os.path.basename(library) for library in providers]
        if not any(fnmatch.fnmatchcase(name, pattern) for pattern in self.symbols):
            return False
        if not any(fnmatch.fnmatchcase(library, self.libraries[0]) for library in names):
            return False
        return all(
            any(fnmatch.fnmatchcase(library, pattern) for pattern in self.libraries) for library in names
        )


def read_rules(path):
    rules = []
    with open(path, encoding="utf-8") as text:
        for number, line in enumerate(text, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            where = "%s:%d" % (path, number)
            match = re.match(r"^allow:\s*(.*?)\s+--\s+(\S.*)$", line)
            if not match:
                raise SystemExit("%s: not a rule \"allow: LIBS [| SYMBOLS] -- REASON\": %s" % (where, line))
            libraries, _, symbols = match.group(1).partition("|")
            libraries = libraries.split()
            if not libraries:
                raise SystemExit("%s: a rule without libraries" % where)
            rules.append(Rule(libraries, symbols.split() or ["*"], match.group(2), where))
    return rules


def run(command):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit("%s failed: %s" % (" ".join(command), done.stderr.strip() or done.stdout.strip()))
    return done.stdout


def shared_libraries(program):
    """The program's shared libraries as the loader finds them, in load order."""
    libraries = []
    missing = []
    for line in run(["ldd", program]).splitlines():
        match = LDD_LINE.match(line)
        if match:
            if match.group(2) == "not found":
                missing.append(match.group(1))
            else:
                path = match.group(2).rsplit(" (", 1)[0].strip()
                if path:
                    libraries.append(os.path.realpath(path))
            continue
        match = LDD_DIRECT.match(line)
        if match:
            libraries.append(os.path.realpath(match.group(1)))
    if missing:
        raise SystemExit("%s: libraries not found: %s" % (program, ", ".join(missing)))
    unique = []
    for library in libraries:
        if library not in unique:
            unique.append(library)
    return unique


def split_version(name):
    """(name, version or None, whether it is the default version)."""
    if "@@" in name:
        base, version = name.split("@@", 1)
        return base, version, True
    if "@" in name:
        base, version = name.split("@", 1)
        return base, version, False
    return name, None, True


def dynamic_symbols(path):
    """(exported functions: name -> [(version, default)], imported: {(name, version)})."""
    exported = {}
    imported = set()
    for line in run(["readelf", "--dyn-syms", "-W", path]).splitlines():
        match = SYMBOL_LINE.match(line)
        if not match:
            continue
        kind, binding, visibility, section, name = match.groups()
        if binding == "LOCAL" or not name:
            continue
        base, version, default = split_version(name)
        if section == "UND":
            imported.add((base, version))
        elif kind in FUNCTION_TYPES and visibility in ("DEFAULT", "PROTECTED"):
            exported.setdefault(base, []).append((version, default))
    return exported, imported


def provides(definitions, version):
    """Whether one of a library's definitions of a name answers a reference of this version."""
    for defined, default in definitions:
        if defined is None:
            return True
        if version is None and default:
            return True
        if version is not None and defined == version:
            return True
    return False


def check_program(program, rules, cache):
    libraries = shared_libraries(program)
    for path in [program] + libraries:
        if path not in cache:
            cache[path] = dynamic_symbols(path)
    importers = {}
    for path in [program] + libraries:
        for reference in cache[path][1]:
            importers.setdefault(reference, []).append(path)
    faults = []
    excused = {}
    reported = set()
    for (name, version), users in sorted(importers.items(), key=lambda item: (item[0][0], item[0][1] or "")):
        providers = [
            library
            for library in libraries
            if name in cache[library][0] and provides(cache[library][0][name], version)
        ]
        if len(providers) < 2 or (name, tuple(providers)) in reported:
            continue
        reported.add((name, tuple(providers)))
        rule = next((rule for rule in rules if rule.excuses(name, providers)), None)
        if rule:
            excused[rule] = excused.get(rule, 0) + 1
            continue
        callers = sorted(os.path.basename(user) for user in set(users))
        if len(callers) > 4:
            callers = callers[:4] + ["%d more" % (len(callers) - 4)]
        faults.append(
            "%s: %s is exported by %s; the calls of %s all go to %s"
            % (
                program,
                name if version is None else "%s@%s" % (name, version),
                " and ".join(os.path.basename(library) for library in providers),
                ", ".join(callers),
                os.path.basename(providers[0]),
            )
        )
    return faults, excused


def main(arguments):
    rules = []
    programs = []
    items = iter(arguments[1:])
    for item in items:
        if item == "--allow":
            rules += read_rules(next(items, None) or sys.exit(__doc__.strip().splitlines()[-1]))
        else:
            programs.append(item)
    if not programs:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    faults = []
    cache = {}
    for program in programs:
        found, excused = check_program(program, rules, cache)
        faults += found
        for rule, count in excused.items():
            print("%s: %d name(s) excused by %s (%s)" % (program, count, rule.where, rule.reason))
    for fault in faults:
        print(fault)
    if faults:
        print("%d function name(s) with more than one provider" % len(faults))
        return 1
    print("symbols: every imported function has one provider")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
