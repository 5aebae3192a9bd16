#!/usr/bin/env bash
# Starts one of the stand-ins that let Voltrim be tried without hardware:
#   bus           our variometer (MVario) with our switch box (MSwitch), on a pseudo-terminal
#   quomax        a Quomax terminal with two recordings, on a pseudo-terminal
#   poslog        a Poslog GPS logger with two tracks, on a pseudo-terminal
#   bootloader    a device in boot-loader mode, on a pseudo-terminal, and a firmware file for it
#   disk          a transmitter disk in a folder (made anew each time)
#   update-server [PORT]
#                 an update server on 127.0.0.1 (port 8765 by default) with firmware, a device
#                 catalogue and Lua apps; it sets "Update-Server" in Voltrim's config.jsn while
#                 it runs and puts the previous setting back when it stops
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
bin="$build/simulator"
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
    exec python3 "$here/scripts/update-server.py" "$bin/voltrim-update-catalogue" "$place/update-server" "${2:-8765}"
    ;;
esac
