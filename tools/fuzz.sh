#!/usr/bin/env bash
# tools/fuzz.sh [images|sounds] [SECONDS] [LIBFUZZER_FLAGS...]: builds a
# fuzzer with clang (-DVOK_FUZZ=ON) in build-fuzz/ and runs it for SECONDS (60
# by default) on one worker. By default it is the script fuzzer, from a seed
# corpus of the project's own scripts, in the demo game folder so that the
# images and the font scripts name are there; with "images" it is the image
# fuzzer, from a tiny picture of every format the image library reads
# (tools/image-seeds.py); with "sounds" it is the sound fuzzer, from short
# WAVE and Ogg Vorbis tones (fuzz/sound_seeds.cpp). A corpus grows in
# build-fuzz/corpus/ (image-corpus/, sound-corpus/) from run to run; an input
# that crashes, leaks, hangs or trips a sanitizer is kept in
# build-fuzz/artifacts/ and fails the run. JOBS limits the parallel build jobs
# (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
target=script
if [ "${1:-}" = images ] || [ "${1:-}" = sounds ]; then
  target="$1"
  shift
fi
seconds="${1:-60}"
shift || true
build="$root/build-fuzz"

"$root/tools/setup.sh"
cmake -S "$root" -B "$build" -DVOK_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
mkdir -p "$build/artifacts"
if [ "$target" = images ]; then
  cmake --build "$build" -j"$jobs" --target vok_image_fuzzer
  rm -rf "$build/image-seeds"
  python3 "$root/tools/image-seeds.py" "$build/image-seeds"
  mkdir -p "$build/image-corpus"
  # A decoder's allocation that cannot be met fails as it does outside the
  # sanitizer, for the decoder to handle; one that is met and too large still
  # ends the run.
  export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  exec "$build/fuzz/vok_image_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/image-" -print_final_stats=1 "$@" "$build/image-corpus" "$build/image-seeds"
fi
if [ "$target" = sounds ]; then
  cmake --build "$build" -j"$jobs" --target vok_sound_fuzzer vok_sound_seeds
  rm -rf "$build/sound-seeds"
  mkdir -p "$build/sound-seeds" "$build/sound-corpus"
  ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/vok_sound_seeds" "$build/sound-seeds"
  export ASAN_OPTIONS="allocator_may_return_null=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
  exec "$build/fuzz/vok_sound_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/sound-" -print_final_stats=1 "$@" "$build/sound-corpus" "$build/sound-seeds"
fi
cmake --build "$build" -j"$jobs" --target vok_script_fuzzer demo_game

rm -rf "$build/seeds"
perl "$root/tools/fuzz-seeds.pl" "$build/seeds" "$root"
mkdir -p "$build/corpus"
cd "$build/game"
exec "$build/fuzz/vok_script_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus" "$build/seeds"
