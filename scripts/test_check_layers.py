#!/usr/bin/env python3
"""Tests of check-layers.py on small source trees written here."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-layers.py")

FLOORS = """# Floors

```floors
floor 1: core
floor 2: storage
floor 3: devices online
floor 4: views library
floor 5: app
top: bench
widgets from floor: 4
%s
```
"""

# A tree in which every include goes down.
CLEAN = {
    "core/Json.h": "#pragma once\n#include <QString>\n",
    "core/Json.cpp": '#include "core/Json.h"\n#include "ui_Json.h"\n',
    "storage/Db.h": '#include "core/Json.h"\n',
    "devices/Port.h": '#include "storage/Db.h"\n#include "../core/Json.h"\n',
    "views/Chart.h": '#include "devices/Port.h"\n#include "Local.h"\n',
    "views/Local.h": "",
    "app/Main.ui": "<ui><customwidget><header>views/Chart.h</header></customwidget></ui>\n",
    "bench/bench.cpp": '#include "app/Main.h"\n',
    "tests/storage/Fixture.h": '#include "storage/Db.h"\n',
    "tests/views/tst_chart.cpp": '#include "tests/storage/Fixture.h"\n#include "views/Chart.h"\n',
    "Data/readme.txt": "not a source\n",
}

CLEAN_LINKS = [
    ("voltrim_core", "STATIC_LIBRARY", "core", "Qt5::Core"),
    ("voltrim_storage", "STATIC_LIBRARY", "storage", "voltrim_core,Qt5::Gui"),
    ("voltrim_views", "STATIC_LIBRARY", "views", "voltrim_storage,Qt5::Widgets"),
    ("tst_db", "EXECUTABLE", "tests/storage", "Qt5::Test,$<LINK_ONLY:voltrim_storage>"),
    ("Qt5::Core", "imported", "", ""),
    ("Qt5::Gui", "imported", "", "Qt5::Core"),
    ("Qt5::Widgets", "imported", "", "Qt5::Gui,Qt5::Core"),
    ("Qt5::QuickWidgets", "imported", "", "Qt5::Widgets"),
    ("Qt5::Test", "imported", "", "Qt5::Core"),
]


class CheckLayers(unittest.TestCase):
    def run_check(self, files=None, allow="", links=None):
        with tempfile.TemporaryDirectory() as root:
            tree = dict(CLEAN)
            tree.update(files or {})
            tree["ARCHITECTURE.md"] = FLOORS % allow
            for name, text in tree.items():
                if text is None:
                    continue
                path = os.path.join(root, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as out:
                    out.write(text)
            arguments = [sys.executable, CHECK, root]
            if links is not None:
                link_file = os.path.join(root, "links.txt")
                with open(link_file, "w", encoding="utf-8") as out:
                    out.writelines("\t".join(row) + "\n" for row in links)
                arguments.append(link_file)
            done = subprocess.run(arguments, capture_output=True, text=True)
            return done.returncode, done.stdout.splitlines()

    def assertFaults(self, result, expected):
        code, lines = result
        self.assertEqual(code, 1 if expected else 0, lines)
        summary = "%d layer fault(s); the floors are in ARCHITECTURE.md" % len(expected)
        self.assertEqual(lines[-1], summary if expected else "layers: every include and link goes downward")
        self.assertEqual(lines[:-1], expected)

    def test_clean_tree_passes(self):
        self.assertFaults(self.run_check(links=CLEAN_LINKS), [])

    def test_includes(self):
        cases = [
            (
                "upward",
                {"storage/Db.cpp": '#include "core/Json.h"\n\n #  include "views/Chart.h"\n'},
                "",
                ['storage/Db.cpp:3: includes "views/Chart.h": storage (floor 2) may not include views (floor 4)'],
            ),
            (
                "sibling not allowed",
                {"library/List.h": '#include "views/Chart.h"\n'},
                "",
                ['library/List.h:1: includes "views/Chart.h": library (floor 4) may not include views (floor 4)'],
            ),
            ("sibling allowed", {"library/List.h": '#include "views/Chart.h"\n'}, "allow: library -> views", []),
            (
                "allowance is one way",
                {"views/Other.h": '#include "library/List.h"\n', "library/List.h": ""},
                "allow: library -> views",
                ['views/Other.h:1: includes "library/List.h": views (floor 4) may not include library (floor 4)'],
            ),
            (
                "relative path upward",
                {"core/Units.h": '#include "../app/Main.h"\n', "app/Main.h": ""},
                "",
                ['core/Units.h:1: includes "../app/Main.h": core (floor 1) may not include app (floor 5)'],
            ),
            (
                "angle brackets",
                {"core/Units.h": "#include <storage/Db.h>\n"},
                "",
                ['core/Units.h:1: includes "storage/Db.h": core (floor 1) may not include storage (floor 2)'],
            ),
            (
                "form header",
                {"storage/Form.ui": "<ui>\n<header>app/Main.h</header>\n</ui>\n"},
                "",
                ['storage/Form.ui:2: includes "app/Main.h": storage (floor 2) may not include app (floor 5)'],
            ),
            (
                "test of a low floor",
                {"tests/core/tst_json.cpp": '#include "storage/Db.h"\n'},
                "",
                ['tests/core/tst_json.cpp:1: includes "storage/Db.h": core (floor 1) may not include storage (floor 2)'],
            ),
            (
                "program includes a test helper",
                {"views/Chart.cpp": '#include "tests/storage/Fixture.h"\n'},
                "",
                ['views/Chart.cpp:1: includes "tests/storage/Fixture.h": program code includes test code'],
            ),
            (
                "nothing includes the bench",
                {"app/Main.cpp": '#include "bench/bench.h"\n', "bench/bench.h": ""},
                "",
                ['app/Main.cpp:1: includes "bench/bench.h": app (floor 5) may not include bench (above the floors)'],
            ),
            (
                "folder on no floor",
                {"maps/Tile.cpp": '#include "core/Json.h"\n', "tests/wizard/tst_page.cpp": ""},
                "",
                [
                    "maps: a folder with sources that is on no floor of ARCHITECTURE.md",
                    "tests/wizard: a folder with sources that is on no floor of ARCHITECTURE.md",
                ],
            ),
            (
                "build folders are passed over",
                {"build-x/CMakeCache.txt": "", "build-x/gen/moc_x.cpp": '#include "app/Main.h"\n'},
                "",
                [],
            ),
        ]
        for name, files, allow, expected in cases:
            with self.subTest(name):
                self.assertFaults(self.run_check(files, allow), expected)

    def test_links(self):
        cases = [
            (
                "upward",
                [("voltrim_storage", "STATIC_LIBRARY", "storage", "voltrim_core,voltrim_views")],
                [
                    "tst_db of storage (floor 2) links Qt5::Widgets "
                    "(tst_db -> voltrim_storage -> voltrim_views -> Qt5::Widgets)",
                    "voltrim_storage links voltrim_views: storage (floor 2) may not use views (floor 4)",
                    "voltrim_storage of storage (floor 2) links Qt5::Widgets "
                    "(voltrim_storage -> voltrim_views -> Qt5::Widgets)",
                ],
            ),
            (
                "widgets through a module",
                [("voltrim_devices", "STATIC_LIBRARY", "devices", "voltrim_core,Qt5::QuickWidgets")],
                [
                    "voltrim_devices of devices (floor 3) links Qt5::Widgets "
                    "(voltrim_devices -> Qt5::QuickWidgets -> Qt5::Widgets)"
                ],
            ),
            (
                "test of a low floor",
                [("tst_port", "EXECUTABLE", "tests/devices", "Qt5::Test,Qt5::Widgets")],
                ["tst_port of devices (floor 3) links Qt5::Widgets (tst_port -> Qt5::Widgets)"],
            ),
            (
                "program links a test helper",
                [
                    ("sim", "STATIC_LIBRARY", "tests/devices", "voltrim_core"),
                    ("voltrim_app", "STATIC_LIBRARY", "app", "voltrim_views,sim"),
                ],
                ["voltrim_app links sim: program code links test code"],
            ),
            (
                "a library waiting for its sources",
                [("voltrim_online", "INTERFACE_LIBRARY", "online", "voltrim_core,Qt5::Widgets")],
                [
                    "voltrim_online of online (floor 3) links Qt5::Widgets "
                    "(voltrim_online -> Qt5::Widgets)"
                ],
            ),
        ]
        for name, rows, expected in cases:
            with self.subTest(name):
                self.assertFaults(self.run_check(links=CLEAN_LINKS + rows), expected)


if __name__ == "__main__":
    unittest.main()
