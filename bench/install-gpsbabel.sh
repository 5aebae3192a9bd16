#!/usr/bin/env bash
# Installs gpsbabel, the program the map and log benchmarks compare with.
# Only for benchmarks: the build and the tests do not need it, and the
# benchmarks skip the comparison (and say so) when it is missing.
set -euo pipefail

if command -v gpsbabel >/dev/null 2>&1; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends gpsbabel
