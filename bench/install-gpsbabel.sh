#!/usr/bin/env bash
# Installs gpsbabel, the peer that bench_logs compares the NMEA reader with.
# It is a tool of the benchmark only: the build and the tests do not need it.
set -euo pipefail
if command -v gpsbabel >/dev/null; then
  echo "gpsbabel is installed: $(command -v gpsbabel)"
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends gpsbabel
