#!/usr/bin/env bash
# Sets up and builds the explorer, then makes the README's picture of it,
# docs/screenshot.png, from its real window on a private virtual desktop: the
# simulated bench, the tree opened and an instrument's lines in the pane.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

source "$(dirname "${BASH_SOURCE[0]}")/desktop-python.sh"
python="$(vostrel_desktop_python)"

"$python" -B "$VOSTREL_ROOT/tests/realwindow/readme_screenshot.py" \
  --build "$VOSTREL_BUILD" --output "$VOSTREL_ROOT/docs/screenshot.png"
