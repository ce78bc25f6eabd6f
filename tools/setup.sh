#!/usr/bin/env bash
# Installs every Debian package that building Vok, playing the demo and running
# the tests need, and the npm packages of the editor tools (editors/package.json)
# into editors/node_modules. Safe to run again: with everything in place it
# changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config                  # the build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev     # the runtime's libraries
  libsdl2-mixer-dev libvorbis-dev                   # sounds; Vorbis for the tests' Ogg files
  libgl1-mesa-dri                                   # the renderer's GL under Xvfb
  fonts-liberation                                  # arial.ttf of a game folder
  libgtest-dev libbenchmark-dev lua5.4              # tests and benchmarks
  xvfb xdotool x11-utils libx11-dev                 # end-to-end tests
  clang-14 libclang-rt-14-dev                       # the script fuzzer (libFuzzer)
  vim unzip                                         # the editor tests
)
# Node.js and npm run the editor tools: Debian's, where the machine has none.
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}" </dev/null
fi

# The editor tools as package-lock.json pins them, installed again only when it
# changes. Their install scripts are not run: packaging and highlighting need none.
editors="$(cd "$(dirname "$0")/../editors" && pwd)"
if ! cmp -s "$editors/package-lock.json" "$editors/node_modules/.installed-package-lock.json"; then
  (cd "$editors" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error </dev/null)
  cp "$editors/package-lock.json" "$editors/node_modules/.installed-package-lock.json"
fi
