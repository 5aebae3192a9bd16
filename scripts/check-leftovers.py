#!/usr/bin/env python3
"""Fails, naming them, when processes that the tests started still run after them.

A test's process is known by the marker that the test command puts in the
tests' environment, which every process they start inherits, or, for one that
was started with an environment of its own, by its executable lying in the
build folder and its start coming after the tests' start. One that is just
ending (the X server that xvfb-run stops without waiting for it) gets a few
seconds to end; those still there then are ended, so that none runs on (one
spinning on a lock would do so for good).
"""

import argparse
import os
import signal
import sys
import time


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
            found.append((pid, ticks, command or exe))
    return found


def still_running(found, grace):
    """The processes of found that have not ended within grace seconds."""
    deadline = time.monotonic() + grace
    while True:
        # A process counts as the same one while its start is the same: its number may be reused.
        found = [entry for entry in found if start_ticks(entry[0]) == entry[1] and not zombie(entry[0])]
        if not found or time.monotonic() >= deadline:
            return found
        time.sleep(0.05)


def zombie(pid):
    stat = read(f"/proc/{pid}/stat")
    return stat is None or stat[stat.rindex(b")") + 2:].split()[0] == b"Z"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--marker", required=True, help="NAME=VALUE that the tests' environment carries")
    parser.add_argument("--folder", required=True, help="the build folder of the tests' programs")
    parser.add_argument("--since", required=True, type=int, help="the tests' start, in clock ticks after boot")
    parser.add_argument("--grace", type=float, default=5, help="seconds a process found may take to end by itself")
    args = parser.parse_args()
    found = still_running(leftovers(args.marker, args.folder, args.since), args.grace)
    for pid, _, command in found:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    if found:
        print(f"check-leftovers: {len(found)} process(es) started by the tests still ran after them, now ended:",
              file=sys.stderr)
        for pid, _, command in found:
            print(f"  {pid} {command}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
