#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS] [LIBFUZZER_FLAGS...]: builds the script fuzzer with
# clang (-DVOK_FUZZ=ON) in build-fuzz/ and runs it for SECONDS (60 by default)
# on one worker, from a seed corpus of the project's own scripts, in the demo
# game folder so that the images and the font scripts name are there. The
# corpus grows in build-fuzz/corpus/ from run to run; an input that crashes,
# leaks, hangs or trips a sanitizer is kept in build-fuzz/artifacts/ and fails
# the run. JOBS limits the parallel build jobs (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"

"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DVOK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$build" -j"$jobs" --target vok_script_fuzzer demo_game

rm -rf "$build/seeds"
perl "$root/tools/fuzz-seeds.pl" "$build/seeds" "$root"
mkdir -p "$build/corpus" "$build/artifacts"
cd "$build/game"
exec "$build/fuzz/vok_script_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus" "$build/seeds"
