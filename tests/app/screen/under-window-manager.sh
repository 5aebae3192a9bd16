#!/usr/bin/env bash
# Runs a program on an X server of its own under the openbox window manager,
# which frames and places windows as a user's desktop does; exits with the
# program's status. The screen is 1280x1024 unless --screen gives another.
#   under-window-manager.sh [--screen WIDTHxHEIGHTxDEPTH] PROGRAM [ARGUMENT...]
# openbox starts the program itself (--startup) once it manages the screen,
# so nothing waits for the window manager by time; when the program ends it
# asks openbox to leave, which ends the X server too.
set -euo pipefail

if [ "${1:-}" = "--started" ]; then
  shift
  status=0
  "$@" || status=$?
  echo "$status" >"$VOLTRIM_WM_STATUS"
  openbox --exit
  exit 0
fi

screen=1280x1024x24
if [ "${1:-}" = "--screen" ] && [ $# -ge 2 ]; then
  screen="$2"
  shift 2
fi
[ $# -ge 1 ] || {
  echo "Usage: $0 [--screen WIDTHxHEIGHTxDEPTH] PROGRAM [ARGUMENT...]" >&2
  exit 2
}
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || {
    echo "under-window-manager: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done

self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
VOLTRIM_WM_STATUS="$(mktemp)"
export VOLTRIM_WM_STATUS
# What the X server says, shown when the program does not end well: a server
# that goes away mid-run leaves its reason only there.
server_errors="$(mktemp)"
trap 'rm -f "$VOLTRIM_WM_STATUS" "$server_errors"' EXIT

# openbox splits its --startup command as a shell would: quote every word.
command="$(printf '%q ' "$self" --started "$@")"
xvfb-run -a -e "$server_errors" -s "-screen 0 $screen" openbox --sm-disable --startup "$command" || true
status="$(cat "$VOLTRIM_WM_STATUS")"
if [ "${status:-1}" != 0 ] && [ -s "$server_errors" ]; then
  echo "under-window-manager: the X server said:" >&2
  cat "$server_errors" >&2
fi
if [ -z "$status" ]; then
  echo "under-window-manager: openbox ended without running $1" >&2
  exit 1
fi
exit "$status"
