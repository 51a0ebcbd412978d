#!/usr/bin/env bash
# The real window is read through the accessibility interface by the desktop
# harness in tests/realwindow. Sourced by the scripts that drive it.

# vostrel_desktop_python
# Prints the first python3 on the search path that loads the accessibility
# bindings (python3-gi, gir1.2-atspi-2.0); fails when there is none.
vostrel_desktop_python() {
  local candidate
  for candidate in $(type -ap python3); do
    if "$candidate" -c "import gi; gi.require_version('Atspi', '2.0')" 2>/dev/null; then
      echo "$candidate"
      return 0
    fi
  done
  echo "no python3 that loads the accessibility bindings (python3-gi, gir1.2-atspi-2.0)" >&2
  return 1
}
