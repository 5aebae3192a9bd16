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
  libqt5opengl5-dev libquazip1-qt5-dev libsdl2-dev libxlsxwriter-dev zlib1g-dev
  qttools5-dev-tools qttools5-dev qttranslations5-l10n
  xvfb xauth socat libgl1-mesa-dri sqlite3 unzip zip python3 fonts-dejavu-core
  libxml2-utils
  clang libclang-rt-14-dev
)

# One dpkg-query for the whole list: a warm start should not pay for a call per package.
missing=()
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null | awk '/install ok installed/ {print $1}')"
for p in "${packages[@]}"; do
  if ! grep -qx "$p" <<<"$installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
