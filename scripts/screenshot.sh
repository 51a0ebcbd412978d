#!/usr/bin/env bash
# Sets up and builds the explorer, then makes the README's picture of it,
# docs/screenshot.png, from its real window on a private virtual desktop: the
# simulated bench, the tree opened and an instrument's lines in the pane.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# The window is read through the accessibility interface: the first python3 on
# the path that has its bindings (python3-gi, gir1.2-atspi-2.0) drives it.
python=""
for candidate in $(type -ap python3); do
  if "$candidate" -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null; then
    python="$candidate"
    break
  fi
done
if [[ -z "$python" ]]; then
  echo "screenshot: no python3 with the AT-SPI bindings (python3-gi, gir1.2-atspi-2.0)" >&2
  exit 1
fi

"$python" -B "$VOSTREL_ROOT/tests/realwindow/readme_screenshot.py" \
  --build "$VOSTREL_BUILD" --output "$VOSTREL_ROOT/docs/screenshot.png"
