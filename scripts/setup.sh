#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the explorer
# need (install-packages.sh), then configures and builds it in build/. Sourced
# by run.sh and test.sh.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOSTREL_BUILD="${VOSTREL_BUILD:-$VOSTREL_ROOT/build}"

source "$VOSTREL_ROOT/scripts/install-packages.sh"
vostrel_install_packages

cmake -S "$VOSTREL_ROOT" -B "$VOSTREL_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$VOSTREL_BUILD" --parallel
