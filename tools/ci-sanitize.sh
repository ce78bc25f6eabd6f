#!/usr/bin/env bash
# tools/ci-sanitize.sh: builds the whole suite with AddressSanitizer and
# UndefinedBehaviorSanitizer (-DVOK_SANITIZE=ON) in build-sanitize/ and runs
# every test, unit and end-to-end; the end-to-end tests run the sanitized vok.
# Any sanitizer report fails the run, also one from a process whose test
# passed: reports are written to build-sanitize/sanitizer-reports/ and listed.
# JOBS limits the parallel build jobs and tests (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
build="$root/build-sanitize"
reports="$build/sanitizer-reports"

"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DVOK_SANITIZE=ON
cmake --build "$build" -j"$jobs"
rm -rf "$reports"
mkdir -p "$reports"

# Stop at the first report and end the process by a signal, so that no exit
# status a test expects can hide it. A small quarantine keeps the resident
# memory of a long run flat enough for the soak test.
asan="halt_on_error=1:abort_on_error=1:quarantine_size_mb=16:log_path=$reports/asan"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1:log_path=$reports/ubsan"
export LSAN_OPTIONS="suppressions=$root/tools/lsan-suppressions.txt:print_suppressions=0"

status=0
cd "$build"
# LeakSanitizer checks the unit tests. In the end-to-end runs Mesa unloads its
# GL driver at exit and leaves allocations whose stacks name no library, so
# there it would only report the driver.
ASAN_OPTIONS="$asan:detect_leaks=1" ctest -L unit -j"$jobs" --timeout 300 --output-on-failure || status=1
ASAN_OPTIONS="$asan:detect_leaks=0" ctest -L e2e -j"$jobs" --timeout 300 --output-on-failure || status=1

if [ -n "$(ls -A "$reports")" ]; then
  for report in "$reports"/*; do
    echo "==== $report"
    cat "$report"
  done
  status=1
fi
[ "$status" -eq 0 ] && echo "sanitizer run: no reports, every test passed"
exit "$status"
