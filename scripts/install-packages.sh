#!/usr/bin/env bash
# The Debian packages that building, running and testing the explorer need,
# and the one function that installs them: only those that are missing, through
# sudo when not root. Sourced by the scripts beside it; a script that needs
# more names its extra packages to the function.

vostrel_packages=(
  # build
  cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libtomlplusplus-dev nlohmann-json3-dev
  # tests
  googletest libgtest-dev
  # a sans-serif face of the window's font heights
  fonts-liberation2
  # the real window: a virtual display, a window manager, mouse and screenshots
  xvfb xauth openbox xdotool x11-utils imagemagick
  # the real window read as a screen reader reads it, and closed from the window manager
  python3 python3-gi gir1.2-atspi-2.0 at-spi2-core dbus-daemon wmctrl
  # the cursor the X server shows, read back
  libxfixes3 libx11-6
  # the icon's renders and the check of the menu entry
  librsvg2-bin desktop-file-utils
)

# The Windows builds and their tests: the mingw-w64 compilers of the -posix
# thread model, wine for 32-bit and 64-bit programs with its own fonts, and the
# installer builder. wine32 is an i386 package, so that architecture comes first.
vostrel_windows_packages=(
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
  wine wine64 wine32:i386 fonts-wine
  nsis
)

# vostrel_install_packages [extra packages...]
# Installs whichever of the packages above and of the extra ones are missing.
vostrel_install_packages() {
  local package
  local missing=()
  for package in "${vostrel_packages[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi

  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Installs whichever of the packages above and of the Windows ones are missing,
# after adding the i386 architecture that wine32 needs when it is not there yet.
vostrel_install_windows_packages() {
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
    "${sudo[@]}" dpkg --add-architecture i386
  fi
  vostrel_install_packages "${vostrel_windows_packages[@]}" "$@"
}
