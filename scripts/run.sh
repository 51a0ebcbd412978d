#!/usr/bin/env bash
# Sets up and builds the explorer, then starts it on the simulated bench: its
# built-in default bench, or the bench file named by GPIBSIM_BENCH.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "vostrel: no display to open its window on; run it on a desktop, or under a virtual one: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

export LD_LIBRARY_PATH="$VOSTREL_BUILD/simulator/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
exec "$VOSTREL_BUILD/vostrel"
