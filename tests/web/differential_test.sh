#!/usr/bin/env bash
# The interpreter built for the web, run under node, against the native one on
# a corpus of the differential comparison (tools/differential/): the same
# output, status, error and reading position for every case.
#
#   tests/web/differential_test.sh BUILD_DIR WEB_BUILD_DIR CORPUS_SIZE
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$1/game" "$work/game"
python3 "$root/tools/differential/make_corpus.py" "$work/corpus" --count "$3" --seed "${SEED:-2}" --root "$root"
python3 "$root/tools/differential/run_corpus.py" --jobs "${JOBS:-2}" "$work" \
  "$1/tools/differential/vok_script_runner" "$2/tools/differential/vok_script_runner"
