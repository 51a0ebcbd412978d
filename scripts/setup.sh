#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the explorer
# need (only those that are missing, through sudo when not root), then
# configures and builds it in build/. Sourced by run.sh and test.sh.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOSTREL_BUILD="${VOSTREL_BUILD:-$VOSTREL_ROOT/build}"

packages=(
  # build
  cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libtomlplusplus-dev
  # tests
  googletest libgtest-dev
  # a sans-serif face of the window's font heights
  fonts-liberation2
  # the real window: a virtual display, a window manager, mouse and screenshots
  xvfb xauth openbox xdotool x11-utils imagemagick
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S "$VOSTREL_ROOT" -B "$VOSTREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$VOSTREL_BUILD" --parallel
