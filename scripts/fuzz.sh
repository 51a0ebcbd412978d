#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/CMakeLists.txt) with clang in build-fuzz/
# and runs each for a bounded time, VOSTREL_FUZZ_SECONDS (60 by default), from a
# scratch copy of its seed corpus, so that a run never grows the repository.
# It fails when a target crashes, a sanitizer reports or a check finds an input
# the program mishandles; that input is kept in build-fuzz/runs/<target>/.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOSTREL_FUZZ_BUILD="${VOSTREL_FUZZ_BUILD:-$VOSTREL_ROOT/build-fuzz}"
seconds="${VOSTREL_FUZZ_SECONDS:-60}"

source "$VOSTREL_ROOT/scripts/install-packages.sh"
source "$VOSTREL_ROOT/scripts/sanitizer-environment.sh"
source "$VOSTREL_ROOT/scripts/configure.sh"
# clang, its sanitizer and libFuzzer runtimes, and the symbolizer for reports.
vostrel_install_packages clang-14 libclang-rt-14-dev llvm-14

vostrel_configure "$VOSTREL_FUZZ_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVOSTREL_FUZZ=ON -DBUILD_TESTING=OFF
cmake --build "$VOSTREL_FUZZ_BUILD" --parallel

vostrel_sanitizer_environment
ASAN_SYMBOLIZER_PATH="$(command -v llvm-symbolizer-14)"
export ASAN_SYMBOLIZER_PATH

runs="$VOSTREL_FUZZ_BUILD/runs"
rm -rf "$runs"
failed=()
for target in listener_tree device_reply failing_query error_text bench_file; do
  run="$runs/$target"
  mkdir -p "$run/corpus"
  cp -R "$VOSTREL_ROOT/fuzz/corpus/$target/." "$run/corpus/"
  if [[ $target == bench_file ]]; then
    cp "$VOSTREL_ROOT"/simulator/benches/*.toml "$run/corpus/"
  fi
  echo "fuzz_$target: ${seconds} s"
  if "$VOSTREL_FUZZ_BUILD/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$run/" "$run/corpus" >"$run/log" 2>&1; then
    grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$run/log" | sed 's/^/  /'
  else
    failed+=("$target")
    echo "fuzz_$target FAILED; its log, $run/log, ends:" >&2
    tail -n 60 "$run/log" >&2
  fi
done

if ((${#failed[@]})); then
  echo "Fuzz targets that found a fault: ${failed[*]} (inputs in $runs/<target>/)" >&2
  exit 1
fi
echo "All fuzz targets ran ${seconds} s each without a finding."
