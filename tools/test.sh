#!/usr/bin/env bash
# Sets up, builds and runs every test, unit, end-to-end and of the web runtime
# (built in build-web/ by tools/web-build.sh), and prints ctest's summary. JOBS
# limits the parallel build jobs and tests (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/tools/setup.sh"
JOBS="$jobs" "$root/tools/web-build.sh" >/dev/null
cmake -S "$root" -B "$root/build" -DVOK_WEB_TESTS=ON
cmake --build "$root/build" -j"$jobs"
cd "$root/build"
ctest -j"$jobs" --timeout 300 --output-on-failure
