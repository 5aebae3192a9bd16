#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Voltrim.
# Usage: ./run.sh [log file] [-lXX]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"

export CCACHE_BASEDIR="$here" CCACHE_NOHASHDIR=1
build="$here/build-release"
program="$build/app/voltrim"
# A warm start skips what has nothing to do: the build re-configures by itself
# when a CMake file changed, and runs only when a source is newer than the program.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
if [ ! -x "$program" ] || [ -n "$(find "$here" \( -path "$here/build*" -o -path "$here/.git" \) -prune \
      -o -type f -newer "$program" -print -quit)" ]; then
  cmake --build "$build" --target voltrim -j "$(nproc)"
fi

# The program takes a log path relative to its own folder; hand it absolute paths.
args=()
for a in "$@"; do
  if [[ "$a" != -* && -e "$a" ]]; then a="$(cd "$(dirname "$a")" && pwd)/$(basename "$a")"; fi
  args+=("$a")
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "${args[@]}"
fi
exec "$program" "${args[@]}"
