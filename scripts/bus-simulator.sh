#!/usr/bin/env bash
# Starts a simulated Morlink bus on a pseudo-terminal: our variometer (MVario)
# with our switch box (MSwitch) behind it, whose definitions the program build
# puts beside Voltrim. It prints the port to choose in Voltrim and the register
# writes that arrive, until Ctrl+C.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build="$here/build-release"
# Configured every time: a release build made before the simulator existed
# would not know its target.
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target voltrim-bus-simulator voltrim_device_definitions -j "$(nproc)" >/dev/null
exec "$build/tests/devices/simulator/voltrim-bus-simulator"
