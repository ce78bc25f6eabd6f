#!/usr/bin/env bash
# Builds the web runtime in build-web/ with Debian's emscripten: the libraries
# first (tools/cross-deps.sh web, cached), then vok for the page and the
# differential runner for node. build-web/web/ is then what
# `vok-dev export --web` puts beside a game: index.html, vok.js, vok.wasm.
# JOBS limits the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
# Debian's emscripten runs its tools with node and needs Debian's own node
# modules (acorn among them).
export NODE_PATH=/usr/share/nodejs
deps="$(JOBS="$jobs" "$root/tools/cross-deps.sh" web | tail -1)"
if [ ! -e "$root/build-web/CMakeCache.txt" ]; then
  # emcmake's emulator passes node a flag that node 20 refuses.
  emcmake cmake -S "$root" -B "$root/build-web" -DCMAKE_BUILD_TYPE=Release -DVOK_WEB_DEPS="$deps" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" >/dev/null
else
  cmake "$root/build-web" -DVOK_WEB_DEPS="$deps" >/dev/null
fi
cmake --build "$root/build-web" -j"$jobs" --target web_runtime vok_script_runner
echo "$root/build-web/web"
