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
floor 4: views library maps
floor 5: app
top: bench
widgets from floor: 4
test code of devices: simulator
inside devices: floor 1: base
inside devices: floor 2: bus definitions terminal
inside devices: floor 3: serial
inside devices: allow: bus -> definitions
inside devices: tests also use: serial
inside maps: no widgets: engine
%s
```
"""

# A tree in which every include goes down.
CLEAN = {
    "core/Json.h": "#pragma once\n#include <QString>\n",
    "core/Json.cpp": '#include "core/Json.h"\n#include "ui_Json.h"\n',
    "storage/Db.h": '#include "core/Json.h"\n',
    "devices/base/Device.h": '#include "storage/Db.h"\n',
    "devices/definitions/Definition.h": '#include "devices/base/Device.h"\n',
    "devices/bus/Frame.h": '#include "devices/base/Device.h"\n#include "devices/definitions/Definition.h"\n',
    "devices/terminal/Link.h": '#include "../base/Device.h"\n',
    "devices/serial/Port.h": '#include "storage/Db.h"\n#include "../../core/Json.h"\n'
    '#include "devices/bus/Frame.h"\n#include "devices/terminal/Link.h"\n',
    "views/Chart.h": '#include "devices/serial/Port.h"\n#include "Local.h"\n#include <QWidget>\n',
    "views/Local.h": "",
    "maps/engine/Route.h": '#include "core/Json.h"\n#include <QImage>\n#include "QWidget"\n',
    "maps/engine/QWidget": "",
    "maps/Window.h": '#include "maps/engine/Route.h"\n#include <QWidget>\n#include <QtWidgets/QDialog>\n',
    "app/Main.ui": "<ui><customwidget><header>views/Chart.h</header></customwidget></ui>\n",
    "bench/bench.cpp": '#include "app/Main.h"\n',
    "simulator/Peer.h": '#include "devices/serial/Port.h"\n#include "tests/devices/fixtures/Worker.h"\n',
    "tests/storage/Fixture.h": '#include "storage/Db.h"\n',
    "tests/views/tst_chart.cpp": '#include "tests/storage/Fixture.h"\n#include "views/Chart.h"\n'
    '#include "simulator/Peer.h"\n',
    "tests/devices/fixtures/Worker.h": '#include "devices/serial/Port.h"\n',
    "tests/devices/base/tst_device.cpp": '#include "devices/base/Device.h"\n#include "simulator/Peer.h"\n',
    "tests/devices/bus/tst_frame.cpp": '#include "devices/bus/Frame.h"\n#include "devices/serial/Port.h"\n'
    '#include "tests/devices/fixtures/Worker.h"\n',
    "tests/maps/engine/tst_route.cpp": '#include "maps/engine/Route.h"\n#include <QImage>\n',
    "tests/maps/windows/tst_window.cpp": '#include "maps/Window.h"\n#include <QApplication>\n',
    "Data/readme.txt": "not a source\n",
}

# The headers of a QtWidgets include folder.
WIDGETS_HEADERS = ["QApplication", "QDialog", "QWidget", "QtWidgets"]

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
            widgets = os.path.join(root, "qt", "QtWidgets")
            os.makedirs(widgets)
            for header in WIDGETS_HEADERS:
                open(os.path.join(widgets, header), "w").close()
            arguments = [sys.executable, CHECK, "--widgets-headers", widgets, root]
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
                {"radio/Tile.cpp": '#include "core/Json.h"\n', "tests/wizard/tst_page.cpp": ""},
                "",
                [
                    "radio: a folder with sources that is on no floor of ARCHITECTURE.md",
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

    def test_floors_inside_a_folder(self):
        cases = [
            (
                "upward inside",
                {"devices/base/Device.cpp": '#include "devices/base/Device.h"\n#include "devices/bus/Frame.h"\n'},
                "",
                [
                    'devices/base/Device.cpp:2: includes "devices/bus/Frame.h": '
                    "devices/base (floor 1 of devices) may not include devices/bus (floor 2 of devices)"
                ],
            ),
            (
                "a protocol includes the worker",
                {"devices/terminal/Link.cpp": '#include "devices/serial/Port.h"\n'},
                "",
                [
                    'devices/terminal/Link.cpp:1: includes "devices/serial/Port.h": '
                    "devices/terminal (floor 2 of devices) may not include devices/serial (floor 3 of devices)"
                ],
            ),
            (
                "relative path upward inside",
                {"devices/base/Record.h": '#include "../serial/Port.h"\n'},
                "",
                [
                    'devices/base/Record.h:1: includes "../serial/Port.h": '
                    "devices/base (floor 1 of devices) may not include devices/serial (floor 3 of devices)"
                ],
            ),
            (
                "siblings inside",
                {
                    "devices/terminal/Link.cpp": '#include "devices/bus/Frame.h"\n',
                    "devices/definitions/Definition.cpp": '#include "devices/bus/Frame.h"\n',
                },
                "",
                [
                    'devices/definitions/Definition.cpp:1: includes "devices/bus/Frame.h": '
                    "devices/definitions (floor 2 of devices) may not include devices/bus (floor 2 of devices)",
                    'devices/terminal/Link.cpp:1: includes "devices/bus/Frame.h": '
                    "devices/terminal (floor 2 of devices) may not include devices/bus (floor 2 of devices)",
                ],
            ),
            (
                "tests of a subfolder",
                {
                    "tests/devices/base/tst_record.cpp": '#include "devices/bus/Frame.h"\n',
                    "tests/devices/terminal/tst_link.cpp": '#include "devices/serial/Port.h"\n'
                    '#include "devices/bus/Frame.h"\n',
                },
                "",
                [
                    'tests/devices/base/tst_record.cpp:1: includes "devices/bus/Frame.h": '
                    "devices/base (floor 1 of devices) may not include devices/bus (floor 2 of devices)",
                    'tests/devices/terminal/tst_link.cpp:2: includes "devices/bus/Frame.h": '
                    "devices/terminal (floor 2 of devices) may not include devices/bus (floor 2 of devices)",
                ],
            ),
            (
                "subfolders on no floor",
                {"devices/radio/Radio.cpp": '#include "devices/base/Device.h"\n', "devices/Loose.h": ""},
                "",
                [
                    "devices/ (beside its subfolders): a folder with sources that is on no floor of ARCHITECTURE.md",
                    "devices/radio: a folder with sources that is on no floor of ARCHITECTURE.md",
                ],
            ),
            (
                "the stand-ins are test code",
                {
                    "devices/serial/Port.cpp": '#include "simulator/Peer.h"\n',
                    "app/Main.cpp": '#include "simulator/Peer.h"\n',
                    "simulator/Peer.cpp": '#include "simulator/Peer.h"\n#include "views/Chart.h"\n',
                },
                "",
                [
                    'app/Main.cpp:1: includes "simulator/Peer.h": program code includes test code',
                    'devices/serial/Port.cpp:1: includes "simulator/Peer.h": program code includes test code',
                    'simulator/Peer.cpp:2: includes "views/Chart.h": devices (floor 3) may not include views (floor 4)',
                ],
            ),
            (
                "no widgets",
                {
                    "maps/engine/Tiles.cpp": "#include <QImage>\n#include <QWidget>\n#include <QtWidgets/QDialog>\n",
                    "tests/maps/engine/tst_tiles.cpp": "#include <QtWidgets>\n",
                    "core/Units.cpp": "#include <QApplication>\n",
                    "tests/storage/tst_db.cpp": "#include <QtWidgets/QAbstractButton>\n",
                },
                "",
                [
                    'core/Units.cpp:1: includes "QApplication": core (floor 1) may not include QtWidgets',
                    'maps/engine/Tiles.cpp:2: includes "QWidget": maps/engine (without widgets) may not include QtWidgets',
                    'maps/engine/Tiles.cpp:3: includes "QtWidgets/QDialog": '
                    "maps/engine (without widgets) may not include QtWidgets",
                    'tests/maps/engine/tst_tiles.cpp:1: includes "QtWidgets": '
                    "maps/engine (without widgets) may not include QtWidgets",
                    'tests/storage/tst_db.cpp:1: includes "QtWidgets/QAbstractButton": '
                    "storage (floor 2) may not include QtWidgets",
                ],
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
                "a folder without widgets",
                [
                    ("voltrim_mapengine", "STATIC_LIBRARY", "maps/engine", "voltrim_core,Qt5::QuickWidgets"),
                    ("voltrim_maps", "STATIC_LIBRARY", "maps", "Qt5::Widgets,voltrim_mapengine"),
                    ("tst_route", "EXECUTABLE", "tests/maps/engine", "Qt5::Test,voltrim_maps"),
                ],
                [
                    "tst_route of maps/engine (without widgets) links Qt5::Widgets "
                    "(tst_route -> voltrim_maps -> Qt5::Widgets)",
                    "voltrim_mapengine of maps/engine (without widgets) links Qt5::Widgets "
                    "(voltrim_mapengine -> Qt5::QuickWidgets -> Qt5::Widgets)",
                ],
            ),
            (
                "program links a stand-in",
                [
                    ("voltrim_bus_simulator", "STATIC_LIBRARY", "simulator", "voltrim_core"),
                    ("voltrim_app", "STATIC_LIBRARY", "app", "voltrim_views,voltrim_bus_simulator"),
                ],
                ["voltrim_app links voltrim_bus_simulator: program code links test code"],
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
