#!/usr/bin/env python3
"""Tests of install-deps.sh with stand-ins for dpkg-query and apt-get.

The stand-ins behave as Debian's do on a machine where some packages were
never installed and some are held at their version: dpkg-query prints the
known ones, complains about the others on stderr and exits 1. apt-get records its calls and "installs" by adding the
names to the stand-in's package list, or fails as apt does when told to.
"""

import os
import re
import stat
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "install-deps.sh")

DPKG_QUERY = r"""#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE...: known packages on stdout, the others on stderr, exit 1 if any unknown.
echo "dpkg-query $*" >> "$STUB_DIR/calls"
shift 2
# Read once with the shell's own means: a grep per package made hundreds of
# program starts per call. A package in several lists has the first one's status.
declare -A status
for list in "removed:deinstall ok config-files" "held:hold ok installed" "installed:install ok installed"; do
  while read -r p; do status[$p]="${list#*:}"; done < "$STUB_DIR/${list%%:*}"
done
rc=0
for p in "$@"; do
  if [ -n "${status[$p]+known}" ]; then
    echo "$p ${status[$p]}"
  else
    echo "dpkg-query: no packages found matching $p" >&2
    rc=1
  fi
done
exit $rc
"""

APT_GET = r"""#!/usr/bin/env bash
echo "apt-get $*" >> "$STUB_DIR/calls"
if [ "$1" = update ]; then
  if [ -f "$STUB_DIR/fail-update" ]; then echo "E: The repository is not signed." >&2; exit 100; fi
  exit 0
fi
for p in "$@"; do
  case "$p" in -*|install) continue ;; esac
  if grep -qxF "$p" "$STUB_DIR/unavailable"; then
    echo "E: Unable to locate package $p" >&2
    exit 100
  fi
done
for p in "$@"; do
  case "$p" in -*|install) continue ;; esac
  echo "$p" >> "$STUB_DIR/installed"
done
"""

# The script installs as root; the tests may run as anyone.
ID = "#!/bin/sh\necho 0\n"


def script_packages():
    """The package list as the script itself declares it."""
    with open(SCRIPT, encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"packages=\((.*?)\n\)", text, re.S).group(1)
    return [w for line in body.splitlines() for w in line.split("#")[0].split()]


class InstallDepsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name
        self.packages = script_packages()
        for name, text in (("dpkg-query", DPKG_QUERY), ("apt-get", APT_GET), ("id", ID)):
            path = os.path.join(self.dir, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        for name in ("calls", "installed", "held", "removed", "unavailable"):
            open(os.path.join(self.dir, name), "w").close()

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, lines):
        with open(os.path.join(self.dir, name), "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in lines))

    def calls(self):
        with open(os.path.join(self.dir, "calls"), encoding="utf-8") as f:
            return f.read().splitlines()

    def run_script(self):
        env = dict(os.environ, PATH=self.dir + os.pathsep + os.environ["PATH"], STUB_DIR=self.dir)
        return subprocess.run(["bash", SCRIPT], env=env, capture_output=True, text=True, timeout=60)

    def test_installs_the_packages_a_new_machine_lacks(self):
        # Two never installed (dpkg-query exits 1), one removed but its configuration kept.
        never = [self.packages[1], self.packages[-1]]
        removed = self.packages[4]
        self.write("installed", [p for p in self.packages if p not in never and p != removed])
        self.write("removed", [removed])
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        installs = [c for c in self.calls() if c.startswith("apt-get") and " install " in c]
        self.assertEqual(len(installs), 1, self.calls())
        asked = [w for w in installs[0].split()[1:] if not w.startswith("-") and w != "install"]
        self.assertEqual(sorted(asked), sorted(never + [removed]))
        self.assertIn("apt-get update -qq", self.calls())
        for p in never + [removed]:
            self.assertIn(p, result.stdout)

    def test_warm_machine_asks_once_and_installs_nothing(self):
        self.write("installed", self.packages)
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([c.split()[0] for c in self.calls()], ["dpkg-query"])
        self.assertEqual(result.stdout, "")

    def test_failed_install_names_the_package_and_apts_reason(self):
        lost = self.packages[2]
        self.write("installed", [p for p in self.packages if p != lost])
        self.write("unavailable", [lost])
        result = self.run_script()
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(lost, result.stderr)
        self.assertIn("E: Unable to locate package " + lost, result.stderr)

    def test_held_packages_count_as_installed(self):
        # A held package stays at its version but is there: nothing to update or install, offline or not.
        held = [self.packages[0], self.packages[3]]
        self.write("installed", [p for p in self.packages if p not in held])
        self.write("held", held)
        result = self.run_script()
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual([c.split()[0] for c in self.calls()], ["dpkg-query"])
        self.assertEqual(result.stdout, "")

    def test_failed_update_still_tries_the_install(self):
        # One broken source fails the update; the lists already there may still hold the package.
        for available in (True, False):
            with self.subTest(available=available):
                lost = self.packages[0]
                self.write("calls", [])
                self.write("installed", [p for p in self.packages if p != lost])
                self.write("unavailable", [] if available else [lost])
                open(os.path.join(self.dir, "fail-update"), "w").close()
                result = self.run_script()
                installs = [c for c in self.calls() if " install " in c]
                self.assertEqual(len(installs), 1, self.calls())
                self.assertIn(lost, installs[0].split())
                self.assertIn("apt-get update failed", result.stderr)
                self.assertIn("E: The repository is not signed.", result.stderr)
                if available:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertIn("install-deps: done", result.stdout)
                else:
                    self.assertNotEqual(result.returncode, 0)
                    self.assertIn("apt-get install failed", result.stderr)
                    self.assertIn("E: Unable to locate package " + lost, result.stderr)

if __name__ == "__main__":
    unittest.main()
