#!/usr/bin/env bash
# Times a warm ./run.sh from its start until Voltrim's main window is mapped on
# a private X server, then closes the program. Run it after one ./run.sh, so
# the packages and the release build are in place.
# Usage: bench/run_to_window.sh [runs]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
runs="${1:-5}"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
for _ in $(seq 50); do xwininfo -display "$display" -root >/dev/null 2>&1 && break; sleep 0.1; done

home="$(mktemp -d)"
times=()
for i in $(seq "$runs"); do
  start=$(date +%s.%N)
  DISPLAY="$display" HOME="$home" XDG_DATA_HOME="$home/data" "$here/run.sh" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -display "$display" -root -tree 2>/dev/null | grep -q '"Voltrim'; do
    kill -0 $pid 2>/dev/null || { echo "run.sh ended before a window appeared" >&2; exit 1; }
    sleep 0.02
  done
  end=$(date +%s.%N)
  kill $pid 2>/dev/null || true
  wait $pid 2>/dev/null || true
  times+=("$(echo "$end - $start" | bc -l)")
  printf 'run %d: %.2f s\n' "$i" "${times[-1]}"
done
rm -rf "$home"
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "median warm ./run.sh to the window: %.2f s (target 3 s, ratio %.2f)\n", a[int((NR+1)/2)], a[int((NR+1)/2)]/3}'
