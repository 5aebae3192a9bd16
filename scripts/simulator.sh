#!/usr/bin/env bash
# Starts one of the stand-ins that let Voltrim be tried without hardware:
#   bus           our variometer (MVario) with our switch box (MSwitch), on a pseudo-terminal
#   quomax        a Quomax terminal with two recordings, on a pseudo-terminal
#   poslog        a Poslog GPS logger with two tracks, on a pseudo-terminal
#   bootloader    a device in boot-loader mode, on a pseudo-terminal, and a firmware file for it
#   disk          a transmitter disk in a folder (made anew each time)
#   update-server [PORT]
#                 an update server on 127.0.0.1 (port 8765 by default) with firmware, a device
#                 catalogue and Lua apps; it sets "Update-Server" in Voltrim's config.jsn
# The serial devices print the port to choose in Voltrim and run until Ctrl+C.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
kind="${1:-}"
case "$kind" in
  bus | quomax | poslog | bootloader | disk | update-server) ;;
  *)
    echo "Usage: $0 bus | quomax | poslog | bootloader | disk | update-server [PORT]" >&2
    exit 2
    ;;
esac
"$here/scripts/install-deps.sh"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build="$here/build-release"
# Configured every time: a release build made before the simulators existed
# would not know their targets.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target voltrim-simulator voltrim-update-catalogue voltrim_device_definitions \
  -j "$(nproc)" >/dev/null
bin="$build/tests/devices/simulator"
place="$build/simulated"

case "$kind" in
  bus | quomax | poslog)
    exec "$bin/voltrim-simulator" "$kind"
    ;;
  bootloader)
    exec "$bin/voltrim-simulator" bootloader "$place/firmware"
    ;;
  disk)
    rm -rf "$place/transmitter"
    exec "$bin/voltrim-simulator" disk "$place/transmitter"
    ;;
  update-server)
    port="${2:-8765}"
    address="http://127.0.0.1:$port/"
    folder="$place/update-server"
    rm -rf "$folder"
    "$bin/voltrim-update-catalogue" "$folder" "$address"
    # Voltrim reads its settings when it starts and writes them when it ends,
    # so the address is set in the file while Voltrim is not running.
    config="${XDG_DATA_HOME:-$HOME/.local/share}/voltrim/config.jsn"
    python3 - "$config" "$address" <<'EOF'
import json, os, sys
path, address = sys.argv[1], sys.argv[2]
settings = {}
if os.path.exists(path):
    with open(path, encoding="utf-8") as f:
        settings = json.load(f)
settings["Update-Server"] = address
os.makedirs(os.path.dirname(path), exist_ok=True)
with open(path + ".new", "w", encoding="utf-8") as f:
    json.dump(settings, f, ensure_ascii=False, separators=(",", ":"))
os.replace(path + ".new", path)
EOF
    echo "Update server of our own at $address, serving $folder"
    echo "\"Update-Server\" is set to $address in $config."
    echo "Start Voltrim after this (a Voltrim that is already running keeps its old setting and writes"
    echo "it back when it ends). Press Ctrl+C to stop the server."
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$folder"
    ;;
esac
