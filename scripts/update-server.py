#!/usr/bin/env python3
"""An update server of our own on 127.0.0.1, for trying Voltrim without the maker's.

Usage: update-server.py CATALOGUE-PROGRAM FOLDER [PORT]

Checks that the port (8765 by default) can be used before anything is
written, has CATALOGUE-PROGRAM write the server's documents into FOLDER (made
anew), points "Update-Server" in Voltrim's config.jsn at the server and serves
FOLDER until Ctrl+C or SIGTERM; then it puts the previous "Update-Server" back,
unless Voltrim's setting was changed to another server meanwhile.
"""

import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys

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


def stop(signum, frame):
    raise KeyboardInterrupt


def main(argv):
    if len(argv) not in (3, 4):
        return fail("usage: update-server.py CATALOGUE-PROGRAM FOLDER [PORT]")
    program, folder = argv[1], os.path.abspath(argv[2])
    port_text = argv[3] if len(argv) == 4 else "8765"
    port = parse_port(port_text)
    if port is None:
        return fail(f"the port \"{port_text}\" is no port number (1 to 65535); nothing was changed")
    # Started as a shell's background job it would ignore Ctrl+C's signal; SIGTERM ends it as cleanly.
    signal.signal(signal.SIGINT, signal.default_int_handler)
    signal.signal(signal.SIGTERM, stop)
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    except OSError as error:
        return fail(f"port {port} cannot be used ({error.strerror}); nothing was changed")

    with server:
        address = f"http://127.0.0.1:{port}/"
        shutil.rmtree(folder, ignore_errors=True)
        if subprocess.run([program, folder, address]).returncode != 0:
            return fail(f"the server's documents could not be written in {folder}")
        config = config_path()
        try:
            settings = read_settings(config)
        except (OSError, ValueError) as error:
            return fail(f"{config} could not be read ({error}); it was left as it is")
        previous = settings.get(KEY)
        settings[KEY] = address
        write_settings(config, settings)
        print(f"Update server of our own at {address}, serving {folder}")
        print(f"\"{KEY}\" is set to {address} in {config} until the server stops.")
        print("Start Voltrim after this (a Voltrim that is already running keeps its old setting and writes")
        print("it back when it ends). Press Ctrl+C to stop the server.", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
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


if __name__ == "__main__":
    sys.exit(main(sys.argv))
