#!/usr/bin/env bash
# The wine prefix that every Windows test of a run shares, and the wine server
# that stays up between its programs. Sourced by the scripts beside it:
#   vostrel_wine_prefix   sets up the prefix (once per prefix) and exports WINEPREFIX
#   vostrel_wine_stop     ends the wine server of the prefix
# The prefix is a 64-bit one, so it runs the 32-bit and the 64-bit programs:
# C:\windows\system32 holds 64-bit libraries, C:\windows\syswow64 32-bit ones.

VOSTREL_ROOT="${VOSTREL_ROOT:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# No debug channels: wine's fixme lines would drown the tests' own output.
export WINEDEBUG=-all
export WINEARCH=win64
# No offer to install wine's .NET and HTML engines, which nothing here uses
# and which would stop a headless start on a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX="${VOSTREL_WINEPREFIX:-$VOSTREL_ROOT/build-wine/prefix}"

vostrel_wine_prefix() {
  if [[ ! -f "$WINEPREFIX/.vostrel-ready" ]]; then
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # wine's own bitmap faces, "MS Sans Serif" among them, are found only
    # once they are in the prefix's font folder.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    touch "$WINEPREFIX/.vostrel-ready"
  fi
  # One server for the whole run, instead of one started and stopped for each
  # program; it goes when vostrel_wine_stop ends it. A server that is up for
  # the prefix already is kept (wineserver then fails to start a second one).
  wineserver -p >/dev/null 2>&1 </dev/null || true
  # The first program of a session starts wine's background services, which
  # would keep its output open: a test run by ctest would then never seem to
  # end. They are started here instead, with no output to hold.
  wine cmd /c exit >/dev/null 2>&1 </dev/null
}

vostrel_wine_stop() {
  wineserver -k >/dev/null 2>&1 || true
}

# vostrel_wine_path <unix path>: the same path as a Windows program sees it.
vostrel_wine_path() {
  winepath -w "$1" 2>/dev/null
}
