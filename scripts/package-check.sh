#!/usr/bin/env bash
# Builds the Debian package, has Debian's package checker (lintian) look at it,
# unpacks it into a scratch root and tries what it installs: its layout and
# dependencies, the menu entry's commands and icons, the software centres'
# entry, and then its programs run as a user runs them on a virtual desktop
# (packaging/check_installed.py). Builds in build/ like setup.sh.
set -euo pipefail
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$scripts/install-packages.sh"
# dpkg-deb and readelf, file for the icons, lintian, and appstreamcli for the
# software centres' entry.
vostrel_install_packages dpkg-dev file lintian appstream
source "$scripts/setup.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "package-check: $*" >&2
  exit 1
}

echo "== Building the package"
cpack --config "$VOSTREL_BUILD/CPackConfig.cmake" -B "$scratch/package" >/dev/null
package=("$scratch"/package/*.deb)
[[ -f ${package[0]} ]] || fail "cpack made no package"
dpkg-deb -f "${package[0]}" Package Version Depends Recommends Suggests

echo "== Debian's checks"
# Any error or warning fails; lintian names them on its output.
lintian --fail-on error,warning "${package[0]}" || fail "lintian finds faults in the package"
root="$scratch/root"
dpkg-deb -x "${package[0]}" "$root"
prefix="$root/usr"

echo "== Dependencies"
depends="$(dpkg-deb -f "${package[0]}" Depends)"
for library in libc6 libqt6widgets6; do
  [[ $depends =~ (^|, )$library( |,|$) ]] || fail "Depends lacks $library, so the linked libraries were not looked at"
done

# The Linux GPIB library is loaded at run time and only suggested: the package
# neither needs it nor links it.
[[ $(dpkg-deb -f "${package[0]}" Suggests) =~ (^|, )libgpib0( |,|$) ]] || fail "Suggests lacks libgpib0"

echo "== Layout"
for program in vostrel vostrel-sim vostrel-linux-gpib vostrel-adapter vostrel-scan; do
  [[ -x $prefix/bin/$program ]] || fail "no program bin/$program"
done
for program in vostrel vostrel-scan; do
  ! readelf -d "$prefix/bin/$program" | grep -E 'RPATH|RUNPATH' || fail "$program carries a run path"
done
! readelf -d "$prefix/lib/vostrel/linux-gpib/GPIB-32.DLL" | grep -F 'libgpib' ||
  fail "the bridge links the Linux GPIB library instead of loading it"
mapfile -t drivers < <(cd "$root" && find . -name GPIB-32.DLL | sort)
expected=(./usr/lib/vostrel/adapter/GPIB-32.DLL ./usr/lib/vostrel/linux-gpib/GPIB-32.DLL
  ./usr/lib/vostrel/simulator/GPIB-32.DLL)
[[ ${drivers[*]} == "${expected[*]}" ]] ||
  fail "the package should hold the simulator's and the bridges' GPIB-32.DLL, it holds: ${drivers[*]}"
for driver in "${drivers[@]}"; do
  driver_folder="$(dirname "${driver#.}")"
  while read -r searched; do
    for folder in "$searched" "/usr$searched"; do
      [[ $driver_folder != "$folder" ]] || fail "a GPIB-32.DLL of the package lies on the library search, in $folder"
    done
  done < <(ldconfig -v -N 2>/dev/null | sed -n 's|^\(/[^:]*\):.*|\1|p')
done
[[ -f $prefix/share/vostrel/example.toml ]] || fail "no example bench"

echo "== Menu entry and icons"
entry="$prefix/share/applications/vostrel.desktop"
[[ -f $entry ]] || fail "no menu entry"
while read -r command; do
  [[ -x $prefix/bin/$command ]] || fail "the menu entry runs $command, which the package lacks"
done < <(sed -n 's/^\(Try\)\{0,1\}Exec=\([^ ]*\).*/\2/p' "$entry")
icon="$(sed -n 's/^Icon=//p' "$entry")"
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon $icon"
for render in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
  size="$(basename "$(dirname "$(dirname "$render")")")"
  file -b "$render" | grep -q "^PNG image data, ${size/x/ x }," || fail "$render is no PNG of $size"
done

echo "== Software centre entry"
# The entry and the menu entry it names, as the installed tree holds them; the
# checks of web addresses are left out, since this machine may not reach them.
appstreamcli validate-tree --no-net --pedantic "$root" || fail "the software centres' entry does not validate"

echo "== Running the installed programs"
source "$scripts/desktop-python.sh"
python="$(vostrel_desktop_python)" || fail "the desktop harness cannot run"
"$python" -B "$VOSTREL_ROOT/packaging/check_installed.py" "$prefix" \
  --linux-gpib-stand-in "$VOSTREL_BUILD/simulator/linux-gpib/lib" \
  --adapter-simulator "$VOSTREL_BUILD/simulator/gpibsim-adapter"

echo "package-check: all passed"
