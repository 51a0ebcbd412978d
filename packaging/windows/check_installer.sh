#!/usr/bin/env bash
# The installer as a user meets it, in the wine prefix and on the display of
# the environment: a silent install, the files and Start-menu entries where
# they belong, the program started from its entry for the simulated bench and
# closed again, which the simulator's call log shows from load to unload, the
# installed vostrel-scan listing the simulated bench, then
# the silent uninstall, after which nothing of Vostrel is left. Given the
# build machine's simulated adapter, the entry for USB GPIB adapters is
# started too, in front of that adapter on a COM port.
#   check_installer.sh <vostrel-setup.exe> <scratch folder> [<gpibsim-adapter>]
set -euo pipefail

installer=$1
scratch=$2
adapter_simulator=${3:-}
drive_c="$WINEPREFIX/drive_c"
# A 32-bit program on 64-bit Windows goes to the 32-bit Program Files.
install_dir="$drive_c/Program Files (x86)/Vostrel"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vostrel"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vostrel'

fail() {
  echo "check_installer: $*" >&2
  exit 1
}

# wait_until <seconds> <what> <command...>: polls the command until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    ((SECONDS < deadline)) || fail "$what did not happen within $seconds s"
    sleep 0.2
  done
}

log_has() {
  grep -qx "$1" "$log" 2>/dev/null
}

gone() {
  [[ ! -e $1 ]]
}

rm -rf "$scratch"
mkdir -p "$scratch"
# What a failed check before this one may have left in the prefix.
rm -rf "$install_dir" "$start_menu"
wine reg delete "$uninstall_key" /reg:32 /f >/dev/null 2>&1 || true

wine "$installer" /S
for file in vostrel.exe vostrel-scan.exe Uninstall.exe "Simulated bench/vostrel.exe" "Simulated bench/GPIB-32.DLL" \
  "Simulated bench/example.toml" "USB GPIB adapter/vostrel.exe" "USB GPIB adapter/GPIB-32.DLL"; do
  [[ -f "$install_dir/$file" ]] || fail "the installer did not put $file into $install_dir"
done
[[ ! -e "$install_dir/GPIB-32.DLL" ]] || fail "a GPIB-32.DLL beside the program would shadow the system's driver"
for entry in "Vostrel" "Vostrel on the simulated bench" "Vostrel with a USB GPIB adapter" "Uninstall Vostrel"; do
  [[ -f "$start_menu/$entry.lnk" ]] || fail "no Start-menu entry \"$entry\""
done
wine reg query "$uninstall_key" /reg:32 >/dev/null 2>&1 || fail "no uninstall entry in the registry"

# The simulator writes its call log to the file that GPIBSIM_LOG names, as
# the Windows program sees the name.
log="$scratch/calls.log"
GPIBSIM_LOG="$(winepath -w "$log")"
export GPIBSIM_LOG
export GPIBSIM_BENCH=
wine start "$(winepath -w "$start_menu/Vostrel on the simulated bench.lnk")"
wait_until 60 "the start on the simulated bench" log_has "FindLstn board=1 .*"
# An orderly close, as from the title bar: the window is asked to close.
wine taskkill /im vostrel.exe >/dev/null
wait_until 30 "the orderly end" log_has "unload"
grep -q '^ibonl descriptor=0 value=0 ' "$log" || fail "board 0 was not taken offline; the log holds: $(cat "$log")"

# The installed scan finds the simulated bench's folder by its --driver sim.
: >"$log"
scan="$(wine "$install_dir/vostrel-scan.exe" --driver sim)" || fail "vostrel-scan --driver sim ended with $?"
[[ $scan == *"GPIB1  3        INST0, Addr 3   NOLLWAY SYSTEMS"* ]] || fail "vostrel-scan listed: $scan"
log_has "unload" || fail "the scan did not release the simulated driver; the log holds: $(cat "$log")"

# The adapter entry on a simulated adapter behind COM7: the tree's listener
# search reaches it, and the program ends in order when asked to close.
if [[ -n $adapter_simulator ]]; then
  heard="$scratch/heard.log"
  coproc adapter { exec "$adapter_simulator" --log "$heard"; }
  adapter_pid=$adapter_PID
  trap 'kill "$adapter_pid" 2>/dev/null || true' EXIT
  read -r port <&"${adapter[0]}"
  com_port="$WINEPREFIX/dosdevices/com7"
  ln -sfn "$port" "$com_port"
  adapter_heard() {
    grep -qx "$1" "$heard" 2>/dev/null
  }
  VOSTREL_ADAPTER=COM7 wine start "$(winepath -w "$start_menu/Vostrel with a USB GPIB adapter.lnk")"
  wait_until 60 "the start on the USB GPIB adapter" adapter_heard "++fndl"
  wine taskkill /im vostrel.exe >/dev/null
  # Its process under wine bears the program's Windows path (the brackets keep
  # the pattern from matching the shell that runs pgrep).
  wait_until 30 "the end of the program on the adapter" bash -c "! pgrep -f '[G]PIB adapter.vostrel.exe' >/dev/null"
  rm -f "$com_port"
fi

wine "$install_dir/Uninstall.exe" /S
# The uninstaller runs on from a copy of itself, so its end is seen in what it removes.
wait_until 30 "the uninstall" gone "$install_dir"
gone "$start_menu" || fail "the Start-menu folder is left: $(ls "$start_menu")"
! wine reg query "$uninstall_key" /reg:32 >/dev/null 2>&1 || fail "the uninstall entry is left in the registry"
echo "installed, started on the simulated bench, closed and uninstalled without a trace"
