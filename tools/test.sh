#!/usr/bin/env bash
# Sets up, builds and runs every test, unit and end-to-end, and prints ctest's
# summary. JOBS limits the parallel build jobs and tests (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/tools/setup.sh"
cmake -S "$root" -B "$root/build"
cmake --build "$root/build" -j"$jobs"
cd "$root/build"
ctest -j"$jobs" --timeout 300 --output-on-failure
