#!/bin/bash
# CI: builds the benchmarks and runs each one once, briefly, so that they keep
# building and running; the figures of such a short run mean nothing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
VOK_BENCH_BUILD="${VOK_BENCH_BUILD:-$root/build-ci-bench}" VOK_RELOAD_SAVES=2 VOK_SAVE_FRAMES=10 \
  VOK_PEERS="--rounds 1 --drivers offscreen --scenes units:100;texts:100" \
  "$root/bench/run.sh" --benchmark_min_time=0.001
