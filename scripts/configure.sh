#!/usr/bin/env bash
# How the scripts beside this configure a build folder: every warning is an
# error, and a folder configured before, by hand or by a script, keeps the
# generator it was made with, since CMake refuses to switch a folder to
# another; a new folder gets Ninja. Sourced by setup.sh, sanitize.sh, fuzz.sh
# and windows-test.sh.

# vostrel_configure <build folder> [cmake arguments...]
vostrel_configure() {
  local build="$1"
  shift
  local generator=(-G Ninja)
  if [[ -f $build/CMakeCache.txt ]]; then
    generator=()
    local configured
    configured="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")"
    # The scripts and tests find the programs at the top of the build folder,
    # where a generator of several build types never puts them.
    if [[ $configured == "Ninja Multi-Config" || $configured == Xcode || $configured == "Visual Studio"* ]]; then
      echo "$build was configured with the generator \"$configured\", which builds several build types side" \
        "by side; the scripts need one build type per folder. Remove $build, or name another folder in" \
        "VOSTREL_BUILD, and run the script again." >&2
      return 1
    fi
  fi
  cmake -S "$VOSTREL_ROOT" -B "$build" "${generator[@]}" -DVOSTREL_WERROR=ON "$@" >/dev/null
}
