#!/usr/bin/env bash
# Installs every Debian package that building Vok, playing the demo and running
# the tests need, and the npm packages of the editor tools (editors/package.json)
# and of the browser tests (tests/web/package.json) into their node_modules.
# Safe to run again: with everything in place it changes nothing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config                  # the build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev     # the runtime's libraries
  libsdl2-mixer-dev libvorbis-dev                   # sounds; Vorbis for the tests' Ogg files
  libgl1-mesa-dri                                   # the renderer's GL under Xvfb
  fonts-liberation                                  # arial.ttf of a game folder
  libgtest-dev libbenchmark-dev lua5.4 love         # tests and benchmarks (love: the frames' peer)
  xvfb xdotool x11-utils libx11-dev                 # end-to-end tests
  clang-14 libclang-rt-14-dev                       # the script fuzzer (libFuzzer)
  vim unzip                                         # the editor tests
  emscripten binaryen                               # the web runtime (tools/web-build.sh)
  chromium x11-apps                                 # the browser tests; xwd reads native frames
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix  # the Windows build
  wine64 wine googletest                            # its tests, and GoogleTest's sources for it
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

# The editor tools and the browser tests' driver as their package-lock.json
# pins them, installed again only when it changes. Their install scripts are
# not run: packaging, highlighting and driving Debian's chromium need none.
root="$(cd "$(dirname "$0")/.." && pwd)"
for folder in "$root/editors" "$root/tests/web"; do
  if ! cmp -s "$folder/package-lock.json" "$folder/node_modules/.installed-package-lock.json"; then
    (cd "$folder" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error </dev/null)
    cp "$folder/package-lock.json" "$folder/node_modules/.installed-package-lock.json"
  fi
done
