#!/usr/bin/env python3
"""Refreshes Voltrim's translations from the sources and tells what is left to do.

lupdate reads every folder on the floors of ARCHITECTURE.md and the Qml folder
(C++ sources, forms and QML views) into Translations/Voltrim_*.ts; texts the
sources no longer hold are dropped. Then every file is read for entries that
still need a translator: unfinished ones, texts gone from the sources, and
translations that lost or gained a placeholder (%1, %n) or an HTML tag of
their source. Texts that lupdate files under another context than the program
asks for at run time (a class that translates without its own Q_OBJECT or
Q_DECLARE_TR_FUNCTIONS) are reported too, as they would never be translated.

Without --check the .ts files are rewritten and the exit status is 0 unless
lupdate failed. With --check they stay as they are: a temporary copy is
refreshed, and anything reported makes the exit status 1.

Usage: update-translations.py [--check] [--lupdate PROGRAM] [SOURCE_FOLDER]
"""

import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

EXTENSIONS = "cpp,h,ui,qml,js"
QML_FOLDER = "Qml"
PLACEHOLDER = re.compile(r"%L?(\d{1,2}|n)")
TAG = re.compile(r"<(/?)([A-Za-z][A-Za-z0-9]*)\b[^<>]*?(/?)>")
# lupdate's words for a tr() whose context it cannot know as the program will.
CONTEXT_WARNINGS = ("lacks Q_OBJECT macro", "Cannot invoke tr()", "Qualifying with unknown namespace/class")


def source_folders(root):
    """The folders on the floors of ARCHITECTURE.md that exist, and the QML folder."""
    with open(os.path.join(root, "ARCHITECTURE.md"), encoding="utf-8") as text:
        block = re.search(r"```floors\n(.*?)```", text.read(), re.S)
    if not block:
        raise SystemExit("ARCHITECTURE.md: no ```floors block")
    folders = []
    for line in block.group(1).splitlines():
        key, _, value = line.split("#", 1)[0].partition(":")
        if key.strip().startswith("floor "):
            folders += value.split()
    folders.append(QML_FOLDER)
    return [folder for folder in folders if os.path.isdir(os.path.join(root, folder))]


def run_lupdate(lupdate, root, ts_files, keep_obsolete):
    arguments = [lupdate, "-silent", "-I", root, "-extensions", EXTENSIONS, "-locations", "none"]
    if not keep_obsolete:
        arguments.append("-no-obsolete")
    arguments += source_folders(root) + ["-ts"] + ts_files
    try:
        done = subprocess.run(arguments, cwd=root, capture_output=True, text=True)
    except OSError as error:
        raise SystemExit("update-translations: cannot run %s: %s" % (lupdate, error))
    if done.returncode != 0:
        sys.stderr.write(done.stdout + done.stderr)
        raise SystemExit("update-translations: lupdate failed with status %d" % done.returncode)
    return [line.replace(root + os.sep, "") for line in done.stderr.splitlines()
            if any(warning in line for warning in CONTEXT_WARNINGS)]


def placeholders(text):
    return sorted(set(PLACEHOLDER.findall(text)))


def tags(text):
    return sorted("%s%s%s" % match for match in ((m.group(1), m.group(2).lower(), m.group(3))
                                                  for m in TAG.finditer(text)))


def text_of(element):
    return "" if element is None or element.text is None else element.text


def translation_faults(source, forms, numerus):
    """What a finished translation lost or gained against its source."""
    faults = []
    wanted = placeholders(source)
    for form in forms:
        found = placeholders(form)
        # A singular form may say "one" instead of %n.
        if numerus and "n" in wanted and "n" not in found:
            found = sorted(found + ["n"])
        if found != wanted:
            faults.append("placeholders %s instead of %s" % (" ".join("%" + p for p in found) or "none",
                                                              " ".join("%" + p for p in wanted) or "none"))
        if tags(form) != tags(source):
            faults.append("HTML tags %s instead of %s" % (" ".join(tags(form)) or "none",
                                                          " ".join(tags(source)) or "none"))
    return faults


def review(ts_file):
    """One line per entry of the file that needs a translator."""
    name = os.path.basename(ts_file)
    lines = []
    for context in ET.parse(ts_file).getroot().iter("context"):
        context_name = text_of(context.find("name"))
        for message in context.iter("message"):
            source = text_of(message.find("source"))
            translation = message.find("translation")
            kind = translation.get("type", "") if translation is not None else "unfinished"
            where = "%s: %s \"%s\"" % (name, context_name, source.replace("\n", "\\n"))
            numerus = message.get("numerus") == "yes"
            forms = ([text_of(form) for form in translation.iter("numerusform")] if numerus
                     else [text_of(translation)])
            if kind in ("obsolete", "vanished"):
                lines.append("%s: no longer in the sources" % where)
            elif kind == "unfinished" or not all(forms):
                lines.append("%s: unfinished" % where)
            else:
                lines += ["%s: %s" % (where, fault) for fault in translation_faults(source, forms, numerus)]
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="leave the .ts files as they are and fail when anything is left to do")
    parser.add_argument("--lupdate", default=os.environ.get("LUPDATE", "lupdate"))
    parser.add_argument("root", nargs="?",
                        default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    options = parser.parse_args()
    root = os.path.abspath(options.root)
    ts_files = sorted(glob.glob(os.path.join(root, "Translations", "Voltrim_*.ts")))
    if not ts_files:
        raise SystemExit("update-translations: no Translations/Voltrim_*.ts in %s" % root)

    with tempfile.TemporaryDirectory() as scratch:
        if options.check:
            copies = []
            for ts_file in ts_files:
                copies.append(os.path.join(scratch, os.path.basename(ts_file)))
                shutil.copyfile(ts_file, copies[-1])
            ts_files = copies
        faults = ["%s: the text's context is not the one the program asks for" % warning
                  for warning in run_lupdate(options.lupdate, root, ts_files, options.check)]
        for ts_file in ts_files:
            faults += review(ts_file)

    for fault in faults:
        print(fault)
    if not faults:
        languages = [os.path.basename(name)[len("Voltrim_"):-len(".ts")] for name in ts_files]
        print("translations: every text is translated (%s)" % ", ".join(languages))
        return 0
    print("%d translation fault(s); refresh with scripts/update-translations.py and translate them"
          % len(faults))
    return 1 if options.check else 0


if __name__ == "__main__":
    sys.exit(main())
