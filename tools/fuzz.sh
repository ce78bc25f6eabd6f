#!/usr/bin/env bash
# tools/fuzz.sh [images|sounds|messages] [SECONDS] [LIBFUZZER_FLAGS...]: builds a
# fuzzer with clang (-DVOK_FUZZ=ON) in build-fuzz/ and runs it for SECONDS (60
# by default) on one worker. By default it is the script fuzzer, from a seed
# corpus of the project's own scripts and with the language's words and marks
# as its dictionary (fuzz/script.dict), in the demo game folder so that the
# images and the font scripts name are there; with "images" it is the image
# fuzzer, from a tiny picture of every format the image library reads
# (tools/image-seeds.py); with "sounds" it is the sound fuzzer, from short
# WAVE and Ogg Vorbis tones (fuzz/sound_seeds.cpp); with "messages" it is the
# debug adapter's fuzzer, from a session's framed requests. A corpus grows in
# build-fuzz/corpus/ (image-corpus/, sound-corpus/, message-corpus/) from run
# to run; an input
# that crashes, leaks, hangs or trips a sanitizer is kept in
# build-fuzz/artifacts/ and fails the run. JOBS limits the parallel build jobs
# (all cores by default).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${JOBS:-$(nproc)}"
target=script
if [ "${1:-}" = images ] || [ "${1:-}" = sounds ] || [ "${1:-}" = messages ]; then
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
if [ "$target" = messages ]; then
  cmake --build "$build" -j"$jobs" --target vok_dap_fuzzer
  rm -rf "$build/message-seeds"
  mkdir -p "$build/message-seeds" "$build/message-corpus"
  # One seed a session: each request framed, after a first byte that hands
  # the bytes over whole.
  frame() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
  request() { frame "{\"seq\":$1,\"type\":\"request\",\"command\":\"$2\",\"arguments\":$3}"; }
  {
    printf '\077'
    request 1 initialize '{"adapterID":"vok"}'
    request 2 launch '{"folder":".","stopOnEntry":true}'
    request 3 setBreakpoints '{"source":{"path":"levels/level1/script.txt"},"breakpoints":[{"line":3,"condition":"x > 1","hitCondition":">= 2","logMessage":"x is {x}"}]}'
    request 4 setExceptionBreakpoints '{"filters":["errors"]}'
    request 5 configurationDone '{}'
    request 6 threads '{}'
    request 7 evaluate '{"expression":"1 + 2 * (3 - 4) / 5 % 6","context":"repl"}'
    request 8 stackTrace '{"threadId":1}'
    request 9 setVariable '{"variablesReference":1,"name":"x","value":"3"}'
    request 10 pause '{"threadId":1}'
    request 11 disconnect '{}'
  } > "$build/message-seeds/session"
  { printf '\001'; frame '{"seq":1,"type":"request","command":"initialize","arguments":{"a":[1,-2.5e3,true,false,null,"\u00e9\ud83d\ude00\n"]}}'; } \
    > "$build/message-seeds/values"
  exec "$build/fuzz/vok_dap_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/message-" -print_final_stats=1 "$@" "$build/message-corpus" "$build/message-seeds"
fi
cmake --build "$build" -j"$jobs" --target vok_script_fuzzer demo_game

rm -rf "$build/seeds"
perl "$root/tools/fuzz-seeds.pl" "$build/seeds" "$root"
mkdir -p "$build/corpus"
cd "$build/game"
# Saved numbers go to a folder of the fuzzer's own, not to the user's.
export XDG_DATA_HOME="$build/fuzz-data"
exec "$build/fuzz/vok_script_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -dict="$root/fuzz/script.dict" -artifact_prefix="$build/artifacts/" -print_final_stats=1 "$@" "$build/corpus" "$build/seeds"
