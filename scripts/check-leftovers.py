#!/usr/bin/env python3
"""Fails, naming them, when processes that the tests started still run after them.

A test's process is known by the marker that the test command puts in the
tests' environment, which every process they start inherits, or, for one that
was started with an environment of its own, by its executable lying in the
build folder and its start coming after the tests' start. Those found are
ended, so that none runs on (one spinning on a lock would do so for good).
"""

import argparse
import os
import signal
import sys


def read(path, mode="rb"):
    try:
        with open(path, mode) as f:
            return f.read()
    except OSError:
        return None


def start_ticks(pid):
    """The process's start in clock ticks after boot, or None when it is gone."""
    stat = read(f"/proc/{pid}/stat")
    if stat is None:
        return None
    # The name in parentheses may hold blanks and parentheses: count from the last one.
    return int(stat[stat.rindex(b")") + 2:].split()[19])


def ancestors():
    """This process and the ones it descends from: the test command itself carries no marker, but be sure."""
    found = set()
    pid = os.getpid()
    while pid > 1 and pid not in found:
        found.add(pid)
        stat = read(f"/proc/{pid}/stat")
        if stat is None:
            break
        pid = int(stat[stat.rindex(b")") + 2:].split()[1])
    return found


def leftovers(marker, folder, since):
    marker = marker.encode()
    folder = os.path.realpath(folder) + os.sep
    skip = ancestors()
    found = []
    for name in os.listdir("/proc"):
        if not name.isdigit() or int(name) in skip:
            continue
        pid = int(name)
        environ = read(f"/proc/{pid}/environ") or b""
        try:
            exe = os.readlink(f"/proc/{pid}/exe")
        except OSError:
            exe = ""
        ticks = start_ticks(pid)
        if ticks is None:
            continue
        marked = marker in environ.split(b"\0")
        built = exe.startswith(folder) and ticks >= since
        if marked or built:
            command = (read(f"/proc/{pid}/cmdline") or b"").replace(b"\0", b" ").decode(errors="replace").strip()
            found.append((pid, command or exe))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--marker", required=True, help="NAME=VALUE that the tests' environment carries")
    parser.add_argument("--folder", required=True, help="the build folder of the tests' programs")
    parser.add_argument("--since", required=True, type=int, help="the tests' start, in clock ticks after boot")
    args = parser.parse_args()
    found = leftovers(args.marker, args.folder, args.since)
    for pid, command in found:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    if found:
        print(f"check-leftovers: {len(found)} process(es) started by the tests still ran after them, now ended:",
              file=sys.stderr)
        for pid, command in found:
            print(f"  {pid} {command}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
