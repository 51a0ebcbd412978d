#!/usr/bin/env bash
# The Windows build's vostrel-scan under wine, interrupted while its first
# instrument is slow to answer: wine hands the interrupt signal to the program
# as the console's Ctrl+C, after which the reply in progress is awaited, board
# 0 goes offline, the driver is released and the status is 130, with the second
# instrument never asked.
#   check_scan_interrupt.sh <wine> <vostrel-scan.exe> <scratch folder>
set -euo pipefail
wine=$1
program=$2
scratch=$3

fail() {
  echo "check_scan_interrupt: $*" >&2
  exit 1
}

rm -rf "$scratch"
mkdir -p "$scratch"
cat >"$scratch/slow.toml" <<'BENCH'
[[board]]
number = 0
  [[board.instrument]]
  address = 5
  reply = "A,B,C,D\n"
  reply_delay_ms = 3000
  [[board.instrument]]
  address = 6
  reply = "E,F,G,H\n"
BENCH
log="$scratch/calls.log"
GPIBSIM_BENCH="$(winepath -w "$scratch/slow.toml")" GPIBSIM_LOG="$(winepath -w "$log")" \
  "$wine" "$program" --driver sim >"$scratch/output.txt" &
scan=$!
for _ in $(seq 300); do
  grep -q '^Send board=0 address=5 ' "$log" 2>/dev/null && break
  sleep 0.1
done
grep -q '^Send board=0 address=5 ' "$log" || fail "the scan never asked the first instrument"
# The program's own process: a 64-bit program is started through a launcher
# of wine's, which does not pass the signal on; the program stands in the
# process list under its Windows path, a 32-bit one under the path it was
# given.
windows_path="$(winepath -w "$program")"
mapfile -t targets < <(ps -eo pid=,args= | WINDOWS_PATH="$windows_path" PROGRAM="$program" \
  awk '$2 == ENVIRON["WINDOWS_PATH"] || $2 == ENVIRON["PROGRAM"] { print $1 }')
((${#targets[@]} == 1)) || fail "not one process of $program: ${targets[*]}"
kill -INT "${targets[0]}"
status=0
wait "$scan" || status=$?
[[ $status == 130 ]] || fail "the interrupted scan ended with $status, not 130"
calls="$(sed 's/ -> .*//' "$log")"
[[ $(tail -n 3 <<<"$calls") == $'Receive board=0 address=5 count=100 termination=0x100\nibonl descriptor=0 value=0\nunload' ]] ||
  fail "the scan did not end in order; its calls: $calls"
! grep -q '^DevClear board=0 address=6' "$log" || fail "the second instrument was asked after the interrupt"
[[ ! -s $scratch/output.txt ]] || fail "the interrupted scan listed: $(cat "$scratch/output.txt")"
echo "interrupted in order"
