#!/usr/bin/env python3
"""Tests of update-translations.py on small source trees written here."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "update-translations.py")

ARCHITECTURE = """# Floors

```floors
floor 1: core
floor 2: app
top: bench
widgets from floor: 2
```
"""

SOURCES = {
    "core/Unit.h": "#pragma once\n#include <QCoreApplication>\n"
                   "class Unit\n{\n    Q_DECLARE_TR_FUNCTIONS(Unit)\npublic:\n    static QString name();\n};\n",
    "core/Unit.cpp": '#include "core/Unit.h"\n'
                     'QString Unit::name() { return tr("<b>Speed</b> of %1"); }\n',
    "app/Form.ui": '<?xml version="1.0" encoding="UTF-8"?>\n<ui version="4.0"><class>Form</class>'
                   '<widget class="QWidget" name="Form"><property name="windowTitle">'
                   "<string>Settings</string></property></widget></ui>\n",
    "Qml/Values.qml": 'import QtQuick 2.0\nText { text: qsTr("Drag here") }\n',
    # Not on a floor: its texts are the build's own.
    "bench/Bench.cpp": '#include <QObject>\nQString b() { return QObject::tr("Not shown"); }\n',
}

MESSAGES = [
    ("Form", "Settings", "Einstellungen"),
    ("Unit", "&lt;b&gt;Speed&lt;/b&gt; of %1", "&lt;b&gt;Geschwindigkeit&lt;/b&gt; von %1"),
    ("Values", "Drag here", "Hierher ziehen"),
]


def ts_text(messages):
    contexts = {}
    for context, source, translation in messages:
        contexts.setdefault(context, []).append(
            "    <message>\n        <source>%s</source>\n        <translation>%s</translation>\n"
            "    </message>\n" % (source, translation))
    return ('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="de_DE">\n'
            + "".join("<context>\n    <name>%s</name>\n%s</context>\n" % (name, "".join(entries))
                      for name, entries in sorted(contexts.items()))
            + "</TS>\n")


class UpdateTranslations(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = self.folder.name
        self.write("ARCHITECTURE.md", ARCHITECTURE)
        for name, text in SOURCES.items():
            self.write(name, text)
        self.write("Translations/Voltrim_de.ts", ts_text(MESSAGES))

    def tearDown(self):
        self.folder.cleanup()

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)

    def ts(self):
        with open(os.path.join(self.root, "Translations/Voltrim_de.ts"), encoding="utf-8") as text:
            return text.read()

    def run_script(self, check):
        arguments = [sys.executable, SCRIPT] + (["--check"] if check else []) + [self.root]
        done = subprocess.run(arguments, capture_output=True, text=True)
        return done.returncode, done.stdout.splitlines()

    def assertCheckFails(self, expected):
        before = self.ts()
        code, lines = self.run_script(check=True)
        self.assertEqual(code, 1, lines)
        self.assertEqual(lines[:-1], expected)
        self.assertEqual(lines[-1], "%d translation fault(s); refresh with scripts/update-translations.py "
                                    "and translate them" % len(expected))
        self.assertEqual(self.ts(), before, "the check changed the .ts file")

    def test_complete_translation_passes(self):
        before = self.ts()
        code, lines = self.run_script(check=True)
        self.assertEqual((code, lines), (0, ["translations: every text is translated (de)"]))
        self.assertEqual(self.ts(), before)

    def test_new_text_is_unfinished_until_translated(self):
        self.write("Qml/Dial.qml", 'import QtQuick 2.0\nText { text: qsTr("Turn") }\n')
        self.assertCheckFails(['Voltrim_de.ts: Dial "Turn": unfinished'])
        code, lines = self.run_script(check=False)
        self.assertEqual(code, 0, lines)
        self.assertIn('Voltrim_de.ts: Dial "Turn": unfinished', lines)
        self.assertIn("<source>Turn</source>", self.ts())

    def test_text_gone_from_the_sources(self):
        self.write("Translations/Voltrim_de.ts", ts_text(MESSAGES + [("Form", "Old title", "Alter Titel")]))
        self.assertCheckFails(['Voltrim_de.ts: Form "Old title": no longer in the sources'])
        self.assertEqual(self.run_script(check=False)[0], 0)
        self.assertNotIn("Old title", self.ts())
        self.assertEqual(self.run_script(check=True)[0], 0)

    def test_lost_placeholder(self):
        self.write("Translations/Voltrim_de.ts",
                   ts_text(MESSAGES[:1] + [("Unit", MESSAGES[1][1], "&lt;b&gt;Tempo&lt;/b&gt;")] + MESSAGES[2:]))
        self.assertCheckFails(['Voltrim_de.ts: Unit "<b>Speed</b> of %1": placeholders none instead of %1'])

    def test_lost_markup(self):
        self.write("Translations/Voltrim_de.ts",
                   ts_text(MESSAGES[:1] + [("Unit", MESSAGES[1][1], "Tempo von %1")] + MESSAGES[2:]))
        self.assertCheckFails(['Voltrim_de.ts: Unit "<b>Speed</b> of %1": HTML tags none instead of /b b'])

    def test_text_in_a_context_the_program_never_asks(self):
        # The subclass translates through its base's context at run time.
        self.write("core/Fast.h", '#pragma once\n#include "core/Unit.h"\n'
                                  'class Fast : public Unit\n{\npublic:\n    static QString label();\n};\n')
        self.write("core/Fast.cpp", '#include "core/Fast.h"\nQString Fast::label() { return tr("Fast"); }\n')
        code, lines = self.run_script(check=True)
        self.assertEqual(code, 1, lines)
        self.assertIn("core/Fast.cpp:2: Class 'Fast' lacks Q_OBJECT macro: "
                      "the text's context is not the one the program asks for", lines)


if __name__ == "__main__":
    unittest.main()
