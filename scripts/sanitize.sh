#!/usr/bin/env bash
# Builds everything, the simulated driver library included, with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/ and runs
# the whole test suite there. It fails on a failing test and on any sanitizer
# report, even one from a child process whose exit status a test ignores.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VOSTREL_SANITIZE_BUILD="${VOSTREL_SANITIZE_BUILD:-$VOSTREL_ROOT/build-sanitize}"

source "$VOSTREL_ROOT/scripts/install-packages.sh"
source "$VOSTREL_ROOT/scripts/sanitizer-environment.sh"
source "$VOSTREL_ROOT/scripts/configure.sh"
vostrel_install_packages

vostrel_configure "$VOSTREL_SANITIZE_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ \
  -DVOSTREL_SANITIZE=ON
cmake --build "$VOSTREL_SANITIZE_BUILD" --parallel

vostrel_sanitizer_environment
status=0
(cd "$VOSTREL_SANITIZE_BUILD" && ctest --output-on-failure --parallel "$(nproc)") || status=$?

# CTest keeps the output of every test, passed or not, in this log. A report
# counts even where the process that made it is not the one a test judges
# (a child whose status goes unread, a crash of the leak check at exit).
log="$VOSTREL_SANITIZE_BUILD/Testing/Temporary/LastTest.log"
reports='ERROR: AddressSanitizer|ERROR: LeakSanitizer|LeakSanitizer has encountered a fatal error|runtime error:'
if grep -Eq "$reports" "$log"; then
  echo "Sanitizer reports in the test output ($log):" >&2
  grep -En "$reports" "$log" >&2
  status=1
fi
exit "$status"
