#!/bin/bash
# Builds the benchmarks in build-bench/ (Release) and runs them all: the
# interpreter against Lua 5.4 and its lexing floor, then frames and ticks,
# then loadsound's time, then vok-dev's save-to-frame time (VOK_RELOAD_SAVES
# saves of each way, 20 by default), then the frame times of a game that saves
# every frame (VOK_SAVE_FRAMES frames of each way, 600 by default), then the
# frames of the same scenes in vok and in the Lua engine
# (peers/frames_vs_love.py, with the arguments in VOK_PEERS, e.g.
# VOK_PEERS="--rounds 1 --scenes units:100"). Arguments go to
# the first three programs, e.g. --benchmark_filter=Vok/ or
# --benchmark_repetitions=3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VOK_BENCH_BUILD:-$root/build-bench}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release > /dev/null
make -C "$build" -j4 vok_interpreter_bench vok_frame_bench vok_sound_bench vok_reload_latency vok_save_frames \
  vok_present_counter vok demo_game > /dev/null
"$build/bench/vok_interpreter_bench" "$@"
"$build/bench/vok_frame_bench" "$@"
"$build/bench/vok_sound_bench" "$@"
"$build/bench/vok_reload_latency" "${VOK_RELOAD_SAVES:-20}"
"$build/bench/vok_save_frames" "${VOK_SAVE_FRAMES:-600}"
# shellcheck disable=SC2086
python3 "$root/bench/peers/frames_vs_love.py" --counter "$build/bench/libvok_present_counter.so" \
  --game "$build/game" --vok "vok=$build/app/vok" ${VOK_PEERS:-}
