#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the explorer
# need (install-packages.sh), then configures and builds it in build/
# (configure.sh), or in the folder VOSTREL_BUILD names. Sourced by run.sh,
# test.sh and the other scripts that need the build.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOSTREL_BUILD="${VOSTREL_BUILD:-$VOSTREL_ROOT/build}"

source "$VOSTREL_ROOT/scripts/install-packages.sh"
source "$VOSTREL_ROOT/scripts/configure.sh"
vostrel_install_packages

vostrel_configure "$VOSTREL_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$VOSTREL_BUILD" --parallel
