#!/usr/bin/env bash
# Sets up and builds the explorer and runs its whole test suite headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

cd "$VOSTREL_BUILD"
ctest --output-on-failure --parallel "$(nproc)"
