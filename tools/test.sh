#!/usr/bin/env bash
# Sets up, builds and runs every test, unit, end-to-end, of the web runtime
# (built in build-web/ by tools/web-build.sh) and of the Windows programs
# (built in build-windows/ by tools/windows-build.sh, played under wine), and
# prints ctest's summary. JOBS limits the parallel build jobs and tests (all
# cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
"$root/tools/setup.sh"
JOBS="$jobs" "$root/tools/web-build.sh" >/dev/null
windows="$(JOBS="$jobs" "$root/tools/windows-build.sh" | tail -1)"
cmake -S "$root" -B "$root/build" -DVOK_WEB_TESTS=ON -DVOK_WINDOWS_BUILD="$windows"
cmake --build "$root/build" -j"$jobs"
cd "$root/build"
ctest -j"$jobs" --timeout 300 --output-on-failure
