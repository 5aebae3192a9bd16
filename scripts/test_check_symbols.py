#!/usr/bin/env python3
"""Tests of check-symbols.py on tiny programs and shared libraries built here.

The C compiler is taken from the environment variable CC (default "cc").
"""

import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-symbols.py")
COMPILER = shlex.split(os.environ.get("CC", "cc"))

# Two zip libraries of one interface: the same entry point with its own meaning.
ZIP_A = "int zip_open(const char* name) { return name[0]; }\nint only_a(void) { return 1; }\n"
ZIP_B = "int zip_open(void* device) { return device != 0; }\nint only_b(void) { return 2; }\n"
# A library written for B that calls the shared name.
WRITER = "int zip_open(void* device);\nint write_book(void) { return zip_open((void*)1); }\n"
# A program that calls the shared name.
CALLER = "int zip_open(const char*);\nint main(void) { return zip_open(\"x\"); }\n"


def build(folder, output, source, libraries=(), shared=False, version_script=None):
    """Compiles source into folder/output, linked with the given libraries of folder."""
    source_path = os.path.join(folder, output + ".c")
    with open(source_path, "w", encoding="utf-8") as out:
        out.write(source)
    command = COMPILER + ["-o", os.path.join(folder, output), source_path, "-L" + folder, "-Wl,-rpath,$ORIGIN"]
    if shared:
        command += ["-shared", "-fPIC", "-Wl,-soname," + output]
    if version_script:
        script = os.path.join(folder, output + ".map")
        with open(script, "w", encoding="utf-8") as out:
            out.write(version_script)
        command.append("-Wl,--version-script=" + script)
    # Every library is kept as needed, also when the program calls nothing of it.
    command += ["-Wl,--no-as-needed"] + ["-l:" + library for library in libraries]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("%s failed: %s" % (" ".join(command), done.stderr))
    return os.path.join(folder, output)


class CheckSymbols(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The programs most cases share, built once.
        cls.shared = tempfile.TemporaryDirectory()
        folder = cls.shared.name
        build(folder, "libzipa.so", ZIP_A, shared=True)
        build(folder, "libzipb.so", ZIP_B, shared=True)
        build(folder, "libwriter.so", WRITER, ["libzipb.so"], shared=True)
        cls.caller_of_both = build(folder, "caller", CALLER, ["libzipa.so", "libzipb.so"])
        cls.caller_of_a = build(folder, "caller_a", CALLER, ["libzipa.so"])
        # The writer was built against B, but A comes first and answers its calls.
        cls.with_writer = build(
            folder, "with_writer",
            "int only_a(void);\nint write_book(void);\nint main(void) { return only_a() + write_book(); }\n",
            ["libzipa.so", "libwriter.so"])
        cls.no_caller = build(
            folder, "no_caller",
            "int only_a(void);\nint only_b(void);\nint main(void) { return only_a() + only_b(); }\n",
            ["libzipa.so", "libzipb.so"])

    @classmethod
    def tearDownClass(cls):
        cls.shared.cleanup()

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def check(self, programs, rules=None):
        arguments = [sys.executable, CHECK]
        if rules is not None:
            allow = os.path.join(self.root, "rules.allow")
            with open(allow, "w", encoding="utf-8") as out:
                out.write(rules)
            arguments += ["--allow", allow]
        done = subprocess.run(arguments + programs, capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines(), done.stderr

    def assertOneFault(self, result, name, providers, callers):
        code, lines, errors = result
        self.assertEqual(code, 1, lines + [errors])
        faults = [line for line in lines if " is exported by " in line]
        self.assertEqual(len(faults), 1, lines)
        self.assertIn(": %s is exported by %s;" % (name, " and ".join(providers)), faults[0])
        self.assertIn("the calls of %s all go to %s" % (callers, providers[0]), faults[0])
        self.assertEqual(lines[-1], "1 function name(s) with more than one provider")

    def assertClean(self, result):
        code, lines, errors = result
        self.assertEqual(code, 0, lines + [errors])
        self.assertEqual(lines[-1], "symbols: every imported function has one provider")

    def test_program_calling_a_name_of_two_libraries(self):
        self.assertOneFault(self.check([self.caller_of_both]), "zip_open", ["libzipa.so", "libzipb.so"], "caller")

    def test_library_calling_a_name_of_two_libraries(self):
        self.assertOneFault(
            self.check([self.with_writer]), "zip_open", ["libzipa.so", "libzipb.so"], "libwriter.so")

    def test_name_nobody_calls(self):
        self.assertClean(self.check([self.no_caller]))

    def test_one_provider(self):
        self.assertClean(self.check([self.caller_of_a]))

    def test_every_program_is_checked(self):
        code, lines, errors = self.check([self.caller_of_a, self.caller_of_both])
        self.assertEqual(code, 1, lines + [errors])
        self.assertTrue(any(line.startswith(self.caller_of_both + ": zip_open ") for line in lines), lines)

    def test_versions_tell_providers_apart(self):
        # Each library puts the name under a version of its own; the caller
        # asks for B's, which only B provides. Without versions in A, A could
        # answer too.
        build(self.root, "libzipb.so", ZIP_B, shared=True,
              version_script="ZIPB_1 { global: zip_open; only_b; local: *; };\n")
        build(self.root, "libzipa.so", ZIP_A, shared=True,
              version_script="ZIPA_1 { global: zip_open; only_a; local: *; };\n")
        program = build(self.root, "program", CALLER, ["libzipb.so", "libzipa.so"])
        self.assertClean(self.check([program]))

        build(self.root, "libzipa.so", ZIP_A, shared=True)
        self.assertOneFault(self.check([program]), "zip_open@ZIPB_1", ["libzipb.so", "libzipa.so"], "program")

    def test_allow_list(self):
        excusing = "# comment\n\nallow: libzipb.* libzipa.* | zip_* -- two builds of one library\n"
        code, lines, errors = self.check([self.caller_of_both], excusing)
        self.assertEqual(code, 0, lines + [errors])
        self.assertIn(
            "%s: 1 name(s) excused by %s:3 (two builds of one library)"
            % (self.caller_of_both, os.path.join(self.root, "rules.allow")),
            lines)

        # A rule for other names, for other libraries, or whose first library
        # provides nothing excuses nothing.
        for rule in (
            "allow: libzip* | unz_* -- other names\n",
            "allow: libzipa.* libother.* -- not every provider\n",
            "allow: libother.* libzipa.* libzipb.* -- its first library is not among them\n",
        ):
            with self.subTest(rule=rule):
                self.assertOneFault(
                    self.check([self.caller_of_both], rule), "zip_open", ["libzipa.so", "libzipb.so"], "caller")

    def test_rule_without_reason(self):
        code, lines, errors = self.check([self.caller_of_a], "allow: libzipa.*\n")
        self.assertNotEqual(code, 0)
        self.assertIn("rules.allow:1: not a rule", errors)

    def test_missing_library(self):
        program = os.path.join(self.root, "caller_a")
        shutil.copy(self.caller_of_a, program)
        code, lines, errors = self.check([program])
        self.assertNotEqual(code, 0)
        self.assertIn("libraries not found: libzipa.so", errors)


if __name__ == "__main__":
    unittest.main()
