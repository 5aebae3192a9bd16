#!/usr/bin/env python3
"""The local update server stopped by Ctrl+C or SIGTERM at every line it runs.

A tracer sends the signal to the server's own process just before one chosen
line of the script runs; the server must then end with status 0 and no
traceback, with the program's setting as it was before it started. Where the
signal comes after the server started serving, a second one from the test
stops it as a user would, so a stop during the stop is tried as well.
"""

import concurrent.futures
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "update-server.py")
KEY = "Update-Server"
SETTINGS = {KEY: "http://127.0.0.1:9/", "AutoUpdate": 1}

# Runs the script as python3 would, with a tracer that writes every line of the
# script it reaches to the file LINES names, and sends itself the signal SIGNAL
# just before line STOP_AT runs for the first time.
HARNESS = r"""
import os, runpy, sys
script, stop_at, stop_signal, lines_file = sys.argv[1], int(os.environ["STOP_AT"]), \
    int(os.environ["SIGNAL"]), os.environ["LINES"]
seen = set()
sent = False

def local(frame, event, arg):
    global sent
    if event == "line" and frame.f_code.co_filename == script:
        if frame.f_lineno not in seen:
            seen.add(frame.f_lineno)
            with open(lines_file, "a") as out:
                out.write(f"{frame.f_lineno}\n")
        if frame.f_lineno == stop_at and not sent:
            sent = True
            os.kill(os.getpid(), stop_signal)
    return local

def calls(frame, event, arg):
    return local if frame.f_code.co_filename == script else None

sys.argv = sys.argv[1:]
sys.settrace(calls)
runpy.run_path(script, run_name="__main__")
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def first_line_after_taking_the_signals():
    """The line after the script's first say about the signals: before it, Python's own handling holds."""
    with open(SCRIPT, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if "signal.pthread_sigmask(" in line or "signal.signal(" in line:
                return number + 1
    raise AssertionError("the script does not handle the signals")


def run_server(folder, stop_at, stop_signal):
    """Starts the server as a shell's background job with its settings in folder, stops it, and returns
    (status, stderr, lines run, its "Update-Server" setting afterwards)."""
    config = os.path.join(folder, "voltrim", "config.jsn")
    os.makedirs(os.path.dirname(config), exist_ok=True)
    with open(config, "w", encoding="utf-8") as f:
        json.dump(SETTINGS, f)
    lines = os.path.join(folder, "lines")
    env = dict(os.environ, XDG_DATA_HOME=folder, STOP_AT=str(stop_at), SIGNAL=str(int(stop_signal)), LINES=lines)
    server = subprocess.Popen(
        [sys.executable, "-c", HARNESS, SCRIPT, shutil.which("true"), os.path.join(folder, "served"),
         str(free_port())],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env,
        preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
    try:
        for said in server.stdout:
            if said.startswith("Update server of our own at "):
                server.send_signal(stop_signal)
                break
        server.stdout.read()
        status = server.wait(timeout=120)
        said = server.stderr.read()
    finally:
        if server.poll() is None:
            server.kill()
            server.wait()
        server.stdout.close()
        server.stderr.close()
    with open(lines, encoding="utf-8") as f:
        run = [int(line) for line in f]
    with open(config, encoding="utf-8") as f:
        settings = json.load(f)
    return status, said, run, settings


class UpdateServerStopTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def stopped(self, stop_at, stop_signal):
        folder = tempfile.mkdtemp(dir=self.tmp.name)
        for _ in range(5):
            result = run_server(folder, stop_at, stop_signal)
            # A free port that another test took meanwhile is no fault of the script.
            if "cannot be used" not in result[1]:
                return result
        return result

    def test_stopped_at_every_line(self):
        status, said, run, settings = self.stopped(0, signal.SIGTERM)
        self.assertEqual((status, said, settings), (0, "", SETTINGS))
        first = first_line_after_taking_the_signals()
        lines = sorted(line for line in run if line >= first)
        self.assertGreater(len(lines), 20, "the tracer saw too little of the script")
        # Both signals, each on every other line; both are taken the same way.
        cases = [(line, (signal.SIGINT, signal.SIGTERM)[index % 2]) for index, line in enumerate(lines)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
            results = list(pool.map(lambda case: self.stopped(*case), cases))
        for (line, stop_signal), (status, said, _, settings) in zip(cases, results):
            with self.subTest(line=line, signal=stop_signal.name):
                self.assertEqual(status, 0, said)
                self.assertNotIn("Traceback", said)
                self.assertEqual(settings, SETTINGS)


if __name__ == "__main__":
    unittest.main()
