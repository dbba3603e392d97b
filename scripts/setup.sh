#!/usr/bin/env bash
# Installs what building and testing need on a Debian machine (run as root), or
# says what to install. Sourced by the test and run commands.
set -euo pipefail

TINDREL_PACKAGES=(
  cmake ninja-build g++ python3
  libgtest-dev googletest libbenchmark-dev libstb-dev unicode-data
  clang-16 libclang-rt-16-dev libc++-16-dev libc++abi-16-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth xdotool xclip imagemagick x11-utils
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk fonts-symbola
  libfribidi0 jq
)

tindrel_setup() {
  local missing=()
  for p in "${TINDREL_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
