#!/usr/bin/env bash
# Sets up, builds and starts the demo game in a window.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build"
cmake --build "$root/build" -j"$(nproc)" --target vok demo_game
# Vok reads its game from the working folder.
cd "$root/build/game"
exec "$root/build/app/vok"
