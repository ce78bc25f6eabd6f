#!/usr/bin/env bash
# Builds vok.exe, vok-dev.exe and the unit tests for 64-bit Windows in
# build-windows/ with Debian's mingw-w64: the libraries first
# (tools/cross-deps.sh windows, cached), then the programs, each one
# executable with everything inside. The unit tests run under wine, which
# ctest in build-windows/ starts (or the main build's ctest, which includes
# them). JOBS limits the parallel jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
deps="$(JOBS="$jobs" "$root/tools/cross-deps.sh" windows | tail -1)"
build="$root/build-windows"
if [ ! -e "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DVOK_WINDOWS_DEPS="$deps" -DCMAKE_CROSSCOMPILING_EMULATOR="$root/tools/wine-run.sh" >/dev/null
else
  cmake "$build" -DVOK_WINDOWS_DEPS="$deps" >/dev/null
fi
# Wine makes its prefix at its first start; made here, it does not count
# against the first test's time: wine's own, for the unit tests, and the
# end-to-end cases' (tools/wine-run.sh).
WINEDEBUG=-all wineboot --init >/dev/null 2>&1 || true
WINEDEBUG=-all WINEPREFIX="$build/wine-e2e" wineboot --init >/dev/null 2>&1 || true
cmake --build "$build" -j"$jobs" --target vok vok-dev vok_unit_tests
echo "$build"
