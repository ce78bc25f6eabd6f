#!/bin/bash
# Instructions per item for each interpreter program, per token for the lexer
# over the program's text, and their ratio (the floor ratio in instructions),
# counted by valgrind; then the lexer's instructions per token over the level
# script, the locals program's instructions per pass after 20,000 function
# and 20,000 global declarations over those without them, and each program's
# instructions per item with a debug session attached (vok-dev debug's),
# without a breakpoint and with one that is never reached, over those without. Unlike the
# benchmarks' times these do not move with the load of the machine, so they
# show what one change does. Needs valgrind.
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

# Instructions per item or token of two runs, the second with more work, whose
# difference leaves the work around the loop (loading, the call of main) out.
perItem() {
  local i1 i2 a b
  read -r i1 a < <(instructions "${@:1:$#-2}" "${@: -2:1}")
  read -r i2 b < <(instructions "${@:1:$#-2}" "${@: -1}")
  awk -v i1="$i1" -v i2="$i2" -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (i2 - i1) / (b - a) }'
}

# n for each program and, where doubling it is too much, the larger n.
declare -A size=([count]=2000 [locals]=2000 [nested]=200 [fib]=12 [calls]=2000 [expressions]=1000 [builtins]=1000
  [sieve]=100000 [grid]=2000)
declare -A large=([fib]=14)

printf "%-12s %10s %8s %10s %8s\n" program "instr/item" tokens "instr/tok" "/floor"
"$build/bench/vok_token_counts" | while read -r name reads tokens bytes; do
  n=${size[$name]}
  item=$(perItem "$name" "$n" "${large[$name]:-$((2 * n))}")
  token=$(perItem --lex "$name.vok" 10 20)
  awk -v name="$name" -v item="$item" -v token="$token" -v tokens="$tokens" 'BEGIN {
    printf "%-12s %10.1f %8.1f %10.1f %8.2f\n", name, item, tokens, token, item / (tokens * token)
  }'
done
printf "level: %s instructions per token\n" "$(perItem --lex level.vok 10 20)"
plain=$(perItem locals 200 400)
declared=$(perItem --declared locals 200 400)
awk -v plain="$plain" -v declared="$declared" 'BEGIN {
  printf "locals after 20,000 functions and 20,000 globals: %.1f instructions per pass, %.2f x without them\n",
    declared, declared / plain
}'
printf "%-12s %10s %12s\n" attached "no break" "a breakpoint"
for name in count locals nested fib calls expressions builtins; do
  n=${size[$name]}
  large_n=${large[$name]:-$((2 * n))}
  plain=$(perItem "$name" "$n" "$large_n")
  attached=$(perItem --attached "$name" "$n" "$large_n")
  breakpoint=$(perItem --breakpoint "$name" "$n" "$large_n")
  awk -v name="$name" -v plain="$plain" -v attached="$attached" -v breakpoint="$breakpoint" 'BEGIN {
    printf "%-12s %8.2f x %10.2f x\n", name, attached / plain, breakpoint / plain
  }'
done
