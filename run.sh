#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Voltrim.
# Usage: ./run.sh [log file] [-lXX]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
cmake -S "$here" -B "$here/build-release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build-release" --target voltrim -j "$(nproc)"

# The program takes a log path relative to its own folder; hand it absolute paths.
args=()
for a in "$@"; do
  if [[ "$a" != -* && -e "$a" ]]; then a="$(cd "$(dirname "$a")" && pwd)/$(basename "$a")"; fi
  args+=("$a")
done

program="$here/build-release/app/voltrim"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
