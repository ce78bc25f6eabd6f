#!/usr/bin/env bash
# tools/differential/compare.sh BASE_REV [CORPUS_SIZE]: runs a corpus of
# scripts through vok_script_runner as built at BASE_REV and as built from the
# working tree (in its build/), and reports every case whose output, exit
# status, error code or reading position differs. Exits 0 only when none does.
#
# BASE_REV must contain tools/differential/ itself. Its runner is built once
# per commit from an exported copy of the commit in $VOK_DIFFERENTIAL_CACHE
# (/tmp/vok-differential by default) and reused after that. CORPUS_SIZE is 5000
# by default; SEED (1) picks the corpus, JOBS (6) the parallel builds and runs.
#
# tools/differential/compare.sh --web [CORPUS_SIZE]: the same corpus through
# the working tree's runner built for the web (by tools/web-build.sh, run
# under node) against its native build.
set -euo pipefail

usage() {
  echo "usage: $0 BASE_REV [CORPUS_SIZE]" >&2
  echo "       $0 --web [CORPUS_SIZE]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
size="${2:-5000}"
[[ "$size" =~ ^[0-9]+$ ]] || usage
jobs="${JOBS:-6}"
seed="${SEED:-1}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${VOK_DIFFERENTIAL_CACHE:-/tmp/vok-differential}"
runner_path=tools/differential/vok_script_runner
. "$here/base_build.sh"
mkdir -p "$cache"

if [ "$1" = "--web" ]; then
  "$root/tools/web-build.sh" >/dev/null
  base_runner="$root/build/$runner_path"
  new_runner="$root/build-web/$runner_path"
else
  sha="$(git -C "$root" rev-parse --verify --quiet "$1^{commit}")" || {
    echo "$0: $1 is no commit" >&2
    exit 2
  }
  if ! git -C "$root" cat-file -e "$sha:tools/differential/script_runner.cpp" 2>/dev/null; then
    echo "$0: $1 has no tools/differential/script_runner.cpp; compare against a later commit" >&2
    exit 2
  fi

  base="$cache/$sha"
  build_at_revision "$sha" "$base" vok_script_runner
  base_runner="$base/build/$runner_path"
  new_runner="$root/build/$runner_path"
fi

# The working tree's build, and its game folder, in which both runners run.
echo "building the runner of the working tree in $root/build"
[ -e "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs" --target vok_script_runner demo_game >/dev/null

# The extended built-ins that the working tree adds: a script that failed with
# "None variable" at one of them in the base reaches it now.
extended_names() {
  sed -n 's/^ *{"\([a-z]*\)", [a-z]*},$/\1/p' "$1/app/extended_table.cpp" 2>/dev/null | sort
}
new_builtins=""
[ "$1" = "--web" ] || new_builtins="$(comm -13 <(extended_names "$base/src") <(extended_names "$root") | paste -sd, -)"

work="$(mktemp -d "$cache/run.XXXXXX")"
cp -r "$root/build/game" "$work/game"
python3 "$here/make_corpus.py" "$work/corpus" --count "$size" --seed "$seed" --root "$root"
# A run without differences leaves nothing behind; one with differences keeps
# the corpus and both runs' outputs for a closer look.
status=0
python3 "$here/run_corpus.py" --jobs "$jobs" --new-builtins "$new_builtins" "$work" "$base_runner" "$new_runner" || status=$?
[ "$status" -ne 0 ] || rm -rf "$work"
exit "$status"
