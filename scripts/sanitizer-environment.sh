#!/usr/bin/env bash
# How the sanitizer runtimes behave in sanitize.sh and fuzz.sh, which source
# this: the first report of any kind ends the process, leaks included, except
# for the third-party leaks in leak-suppressions.txt beside this file.

vostrel_sanitizer_environment() {
  local scripts
  scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$scripts/leak-suppressions.txt:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}
