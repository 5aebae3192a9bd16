#!/usr/bin/env python3
"""An update server of our own on 127.0.0.1, for trying Voltrim without the maker's.

Usage: update-server.py CATALOGUE-PROGRAM FOLDER [PORT]

Checks that the port (8765 by default) can be used before anything is
written, has CATALOGUE-PROGRAM write the server's documents into FOLDER (made
anew), points "Update-Server" in Voltrim's config.jsn at the server and serves
FOLDER until Ctrl+C or SIGTERM; then it puts the previous "Update-Server" back,
unless Voltrim's setting was changed to another server meanwhile.
"""

# Ctrl+C and SIGTERM are held from the first statement on and taken only where
# the server waits for them, so that no moment of the script can be cut short:
# a stop that comes while the setting is being changed still finds it changed
# back, and one that comes before the server runs ends it before any change.
import signal

STOP_SIGNALS = {signal.SIGINT, signal.SIGTERM}
signal.pthread_sigmask(signal.SIG_BLOCK, STOP_SIGNALS)

import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading

KEY = "Update-Server"


def fail(message):
    print(f"update-server: {message}", file=sys.stderr)
    return 1


def config_path():
    data = os.environ.get("XDG_DATA_HOME") or os.path.join(os.path.expanduser("~"), ".local", "share")
    return os.path.join(data, "voltrim", "config.jsn")


def read_settings(path):
    if not os.path.exists(path):
        return {}
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def write_settings(path, settings):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".new", "w", encoding="utf-8") as f:
        json.dump(settings, f, ensure_ascii=False, separators=(",", ":"))
    os.replace(path + ".new", path)


def parse_port(text):
    if not text.isdigit() or not 1 <= int(text) <= 65535:
        return None
    return int(text)


def stop_requested():
    return bool(signal.sigpending() & STOP_SIGNALS)


def serve(server, folder, program, address):
    shutil.rmtree(folder, ignore_errors=True)
    # The program that writes the documents gets the signals as usual.
    written = subprocess.run([program, folder, address],
                             preexec_fn=lambda: signal.pthread_sigmask(signal.SIG_UNBLOCK, STOP_SIGNALS))
    if stop_requested():
        return 0
    if written.returncode != 0:
        return fail(f"the server's documents could not be written in {folder}")
    config = config_path()
    try:
        settings = read_settings(config)
    except (OSError, ValueError) as error:
        return fail(f"{config} could not be read ({error}); it was left as it is")
    previous = settings.get(KEY)
    settings[KEY] = address
    write_settings(config, settings)
    try:
        # The thread is made while the signals are held, and so holds them too.
        serving = threading.Thread(target=server.serve_forever)
        serving.start()
        print(f"Update server of our own at {address}, serving {folder}")
        print(f"\"{KEY}\" is set to {address} in {config} until the server stops.")
        print("Start Voltrim after this (a Voltrim that is already running keeps its old setting and writes")
        print("it back when it ends). Press Ctrl+C to stop the server.", flush=True)
        signal.sigwait(STOP_SIGNALS)
        server.shutdown()
        serving.join()
    finally:
        settings = read_settings(config)
        if settings.get(KEY) == address:
            if previous is None:
                settings.pop(KEY)
            else:
                settings[KEY] = previous
            write_settings(config, settings)
            print(f"\"{KEY}\" is back to {previous or 'the built-in server'} in {config}.", flush=True)
    return 0


def main(argv):
    # Started as a shell's background job, the script inherits Ctrl+C's signal
    # ignored; an ignored signal would never be taken.
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    if len(argv) not in (3, 4):
        return fail("usage: update-server.py CATALOGUE-PROGRAM FOLDER [PORT]")
    program, folder = argv[1], os.path.abspath(argv[2])
    port_text = argv[3] if len(argv) == 4 else "8765"
    port = parse_port(port_text)
    if port is None:
        return fail(f"the port \"{port_text}\" is no port number (1 to 65535); nothing was changed")
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        return fail(f"port {port} cannot be used ({error.strerror}); nothing was changed")
    with server:
        return serve(server, folder, program, f"http://127.0.0.1:{port}/")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
