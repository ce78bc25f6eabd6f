#!/usr/bin/env bash
# Installs every Debian package that building Vok, playing the demo and running
# the tests need. Safe to run again: with everything in place it changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config                  # the build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev     # the runtime's libraries
  libgl1-mesa-dri                                   # the renderer's GL under Xvfb
  fonts-liberation                                  # arial.ttf of a game folder
  libgtest-dev libbenchmark-dev lua5.4              # tests and benchmarks
  xvfb xdotool x11-utils libx11-dev                 # end-to-end tests
  clang-14 libclang-rt-14-dev                       # the script fuzzer (libFuzzer)
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
