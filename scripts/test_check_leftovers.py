#!/usr/bin/env python3
"""Tests of check-leftovers.py with real processes that wait on a pipe until the test ends them."""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-leftovers.py")
MARKER = "VOLTRIM_LEFTOVER_TEST"


def start_ticks(pid):
    with open(f"/proc/{pid}/stat", "rb") as f:
        stat = f.read()
    return int(stat[stat.rindex(b")") + 2:].split()[19])


class CheckLeftoversTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.build = os.path.join(self.tmp.name, "build folder")
        os.makedirs(self.build)
        self.value = f"{os.getpid()}-{id(self)}"
        self.children = []

    def tearDown(self):
        for child in self.children:
            child.kill()
            child.wait()
        self.tmp.cleanup()

    def start(self, marked, in_build):
        """A process that waits for its input to end: cat, from the build folder or from the system."""
        program = shutil.which("cat")
        if in_build:
            program = shutil.copy(program, os.path.join(self.build, "cat"))
        env = dict(os.environ)
        env.pop(MARKER, None)
        if marked:
            env[MARKER] = self.value
        child = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, env=env)
        self.children.append(child)
        return child

    def command(self, since, grace):
        return ["python3", SCRIPT, "--marker", f"{MARKER}={self.value}", "--folder", self.build,
                "--since", str(since), "--grace", str(grace)]

    def check(self, since):
        return subprocess.run(self.command(since, 0.2), capture_output=True, text=True, timeout=60)

    def test_processes_of_the_tests_are_named_and_ended(self):
        # (carries the marker, its program lies in the build folder, started after the tests' start, found)
        cases = [
            (True, False, True, True),
            (True, True, False, True),
            (False, True, True, True),
            (False, True, False, False),
            (False, False, True, False),
        ]
        for marked, in_build, after, found in cases:
            with self.subTest(marked=marked, in_build=in_build, after=after):
                child = self.start(marked, in_build)
                ticks = start_ticks(child.pid)
                result = self.check(ticks if after else ticks + 1)
                if found:
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(f"  {child.pid} ", result.stderr)
                    self.assertIn("cat", result.stderr)
                    # Ended by the check: its end comes without the test closing its input.
                    self.assertEqual(child.wait(timeout=30), -9)
                else:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIsNone(child.poll())
                child.kill()
                child.wait()

    def test_a_process_that_ends_meanwhile_is_no_leftover(self):
        # As the X server that xvfb-run stops without waiting: it ends while the check looks.
        child = self.start(True, False)
        check = subprocess.Popen(self.command(start_ticks(child.pid), 30), stderr=subprocess.PIPE, text=True)
        child.stdin.close()
        child.wait(timeout=30)
        _, said = check.communicate(timeout=60)
        self.assertEqual(check.returncode, 0, said)


if __name__ == "__main__":
    unittest.main()
