#!/usr/bin/env bash
# Installs every Debian package Voltrim needs to build, run and test.
# Safe to run repeatedly: only what is missing is installed.
set -euo pipefail

packages=(
  build-essential cmake pkg-config ccache
  qtbase5-dev qtbase5-dev-tools qtdeclarative5-dev qtquickcontrols2-5-dev
  qml-module-qtquick2 qml-module-qtquick-controls qml-module-qtquick-controls2
  qml-module-qtquick-layouts qml-module-qtquick-window2 qml-module-qtgraphicaleffects
  qml-module-qtqml
  libqt5serialport5-dev qtpositioning5-dev libqt5svg5-dev libqt5sql5-sqlite
  libqt5opengl5-dev libquazip1-qt5-dev libsdl2-dev zlib1g-dev
  qttools5-dev-tools qttools5-dev qttranslations5-l10n
  xvfb xauth openbox socat libgl1-mesa-dri sqlite3 unzip zip python3 fonts-dejavu-core
  libxml2-utils libxml2-dev libsqlite3-dev
  libqt5x11extras5-dev libxcb1-dev
  # The fuzzing build; llvm brings llvm-symbolizer, without which the
  # sanitizers print bare addresses and leak suppressions by name match nothing.
  clang libclang-rt-14-dev llvm
)

# One dpkg-query for the whole list: a warm start should not pay for a call per package.
# dpkg-query exits 1 and complains on stderr when a listed package was never
# installed, which is exactly the case this script is for; what it prints on
# stdout still covers every package it knows, so its status is not an error here.
# The status's first word is what the admin wants done with it ("install", or
# "hold" to keep it at its version); only its last word says whether it is there.
not_installed() {
  { dpkg-query -W -f='${Package} ${Status}\n' "$@" 2>/dev/null || true; } |
    awk -v asked="$*" '/ ok installed$/ { there[$1] = 1 }
      END { n = split(asked, p, " "); for (i = 1; i <= n; i++) if (!(p[i] in there)) print p[i] }'
}
mapfile -t missing < <(not_installed "${packages[@]}")

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

fail() {
  echo "install-deps: $*" >&2
  exit 1
}

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || fail "these packages are missing and installing them needs root (or sudo): ${missing[*]}"
  SUDO=(sudo)
fi
command -v apt-get >/dev/null || fail "these packages are missing and apt-get was not found to install them: ${missing[*]}"

echo "install-deps: installing ${#missing[@]} missing package(s): ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
# apt's own errors ("E: ...") say why; keep them to repeat beside the package names.
# One broken source fails the update while the lists already there may well hold
# every missing package, so a failed update is reported but the install still tried.
update_failure=""
if ! "${SUDO[@]}" apt-get update -qq 2>"$log"; then
  update_failure="$(grep -E '^(E|W):' "$log" || cat "$log")"
  echo "install-deps: apt-get update failed, installing from the package lists already there; apt-get said:
$update_failure" >&2
fi
if ! "${SUDO[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" 2>"$log"; then
  reason="$(grep -E '^(E|W):' "$log" || cat "$log")"
  mapfile -t left < <(not_installed "${missing[@]}")
  fail "apt-get install failed${update_failure:+ (after apt-get update had failed too)}, so these are still missing: ${left[*]:-${missing[*]}}; apt-get install said:
$reason"
fi
echo "install-deps: done"
