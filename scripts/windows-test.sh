#!/usr/bin/env bash
# Cross-builds the explorer for 32-bit and for 64-bit Windows, in build-win32/
# and build-win64/, and runs their tests there through wine, all in one wine
# prefix (wine-prefix.sh) set up once for the run.
set -euo pipefail

VOSTREL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$VOSTREL_ROOT/scripts/install-packages.sh"
source "$VOSTREL_ROOT/scripts/wine-prefix.sh"
source "$VOSTREL_ROOT/scripts/configure.sh"
vostrel_install_windows_packages

# The adapter bridge's Windows tests talk to this machine's simulated
# adapter through a wine COM port: it comes from the Linux build.
linux_build="${VOSTREL_BUILD:-$VOSTREL_ROOT/build}"
vostrel_configure "$linux_build"
cmake --build "$linux_build" --parallel --target gpibsim-adapter
adapter_simulator="$linux_build/simulator/gpibsim-adapter"

declare -A toolchains=([win32]=mingw-i686 [win64]=mingw-x86_64)
for build in win32 win64; do
  started=$SECONDS
  vostrel_configure "$VOSTREL_ROOT/build-$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$VOSTREL_ROOT/cmake/toolchains/${toolchains[$build]}.cmake" \
    -DVOSTREL_HOST_ADAPTER_SIMULATOR="$adapter_simulator"
  cmake --build "$VOSTREL_ROOT/build-$build" --parallel
  echo "build-$build built in $((SECONDS - started)) s"
done

started=$SECONDS
vostrel_wine_prefix
trap vostrel_wine_stop EXIT
echo "wine prefix ready in $((SECONDS - started)) s"

status=0
for build in win32 win64; do
  started=$SECONDS
  (cd "$VOSTREL_ROOT/build-$build" && ctest --output-on-failure --parallel "$(nproc)") || status=1
  echo "build-$build tests ran in $((SECONDS - started)) s"
done
exit "$status"
