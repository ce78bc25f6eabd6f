#!/bin/bash
# Instructions per item for each interpreter program, per token for the lexer
# over the program's text, and their ratio (the floor ratio in instructions),
# counted by valgrind. Unlike the benchmarks' times these do not move with the
# load of the machine, so they show what one change does. Needs valgrind.
#   bench/instructions.sh [build folder]   (default: build-bench, built by run.sh)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-bench}"
make -C "$build" -j4 vok_run_program vok_token_counts > /dev/null
runner="$build/bench/vok_run_program"

# The instructions of one run of the runner with these arguments, and what it
# printed (the items or tokens it did).
instructions() {
  local log counted
  log=$(mktemp)
  counted=$(valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null \
    --log-file="$log" "$runner" "$@")
  echo "$(sed -n 's/.*I *refs: *//p' "$log" | tr -d ,) $counted"
  rm -f "$log"
}

# n for each program: two runs, n and 2n, whose difference leaves the work
# around the loop out.
declare -A size=([count]=2000 [nested]=200 [fib]=12 [calls]=2000 [expressions]=1000 [builtins]=1000)
declare -A large=([fib]=14)

printf "%-12s %10s %10s %8s %8s\n" program "instr/item" "instr/tok" tokens "/floor"
"$build/bench/vok_token_counts" | while read -r name reads tokens bytes; do
  n=${size[$name]}
  n2=${large[$name]:-$((2 * n))}
  read -r i1 items1 < <(instructions "$name" "$n")
  read -r i2 items2 < <(instructions "$name" "$n2")
  read -r l1 t1 < <(instructions --lex "$name.vok" 10)
  read -r l2 t2 < <(instructions --lex "$name.vok" 20)
  awk -v name="$name" -v i1="$i1" -v i2="$i2" -v a="$items1" -v b="$items2" \
      -v l1="$l1" -v l2="$l2" -v t1="$t1" -v t2="$t2" -v tokens="$tokens" 'BEGIN {
    perItem = (i2 - i1) / (b - a); perToken = (l2 - l1) / (t2 - t1)
    printf "%-12s %10.1f %10.1f %8.1f %8.2f\n", name, perItem, perToken, tokens, perItem / (tokens * perToken)
  }'
done
