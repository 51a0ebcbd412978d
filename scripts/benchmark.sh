#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ (with the build type the other scripts
# ship) and prints their table: every figure is the median ratio of two sides
# measured side by side in this one run, with its target and whether it is met;
# wall-clock figures first, then the same work counted in instructions under
# callgrind, which the machine's load does not move. Then runs the soak and
# prints its figures. The start-up figures are taken on a virtual display of
# their own, with no window manager.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$root/scripts/install-packages.sh"
# Google Benchmark, the X extension that reports drawing on the display, and
# callgrind for the instruction counts.
vostrel_install_packages libbenchmark-dev libxdamage-dev valgrind
export VOSTREL_BUILD="${VOSTREL_BENCH_BUILD:-$root/build-bench}"
source "$root/scripts/setup.sh"
vostrel_configure "$VOSTREL_BUILD" -DVOSTREL_BENCHMARKS=ON
cmake --build "$VOSTREL_BUILD" --parallel

scratch="$(mktemp -d)"
xvfb=""
cleanup() {
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# A plain black root, so that an unpainted window is a plain fill.
Xvfb -displayfd 3 -br -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do
  [[ -s "$scratch/display" ]] && break
  sleep 0.05
done
if [[ ! -s "$scratch/display" ]]; then
  echo "benchmark: the virtual display did not start" >&2
  exit 1
fi
mkdir -m 700 "$scratch/runtime"

# Both programs of every figure run in the same environment: the simulated
# driver on its default bench, no call log, a desktop session's runtime folder.
run() {
  env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY \
    DISPLAY=":$(cat "$scratch/display")" XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$scratch/runtime}" \
    LD_LIBRARY_PATH="$VOSTREL_BUILD/simulator/lib" GPIBSIM_BENCH= GPIBSIM_LOG= "$@"
}

echo
printf '%-50s %9s %9s  %-4s %s\n' "figure" "measured" "target" "met" "medians: measured / reference"
run "$VOSTREL_BUILD/benchmarks/startup_benchmark" 100 "$VOSTREL_BUILD/vostrel" \
  "$VOSTREL_BUILD/benchmarks/bare_window" "$VOSTREL_BUILD/benchmarks/plain_window"
run "$VOSTREL_BUILD/benchmarks/explorer_benchmarks"
run "$VOSTREL_BUILD/benchmarks/instruction_benchmark" 3 "$VOSTREL_BUILD/vostrel" \
  "$VOSTREL_BUILD/benchmarks/bare_window" "$VOSTREL_BUILD/benchmarks/plain_window" \
  "$VOSTREL_BUILD/benchmarks/instruction_parts" "$VOSTREL_BUILD/benchmarks/bridge_click_parts"
# The USB GPIB adapter bridge on the simulated adapter, wall clock.
run "$VOSTREL_BUILD/benchmarks/adapter_benchmark" 40

echo
if ! ctest --test-dir "$VOSTREL_BUILD" -R '^soak_test$' -V >"$scratch/soak.log" 2>&1; then
  cat "$scratch/soak.log" >&2
  echo "benchmark: the soak failed" >&2
  exit 1
fi
sed -n 's/^[0-9]*: soak: /soak: /p' "$scratch/soak.log"
