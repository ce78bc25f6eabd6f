#!/usr/bin/env bash
# Packages the VS Code extension of editors/vscode/ into a .vsix, with the
# packager that tools/setup.sh installs into editors/node_modules. Needs no
# network.
#
#   editors/package.sh [OUTPUT]    (default: build/editors/vok.vsix)
set -euo pipefail
editors="$(cd "$(dirname "$0")" && pwd)"
output="$(realpath -m "${1:-$editors/../build/editors/vok.vsix}")"
vsce="$editors/node_modules/.bin/vsce"
[ -x "$vsce" ] || { echo "no packager in $editors/node_modules: run tools/setup.sh" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
cd "$editors/vscode"
"$vsce" package --no-dependencies --no-rewrite-relative-links --skip-license --allow-missing-repository \
  --out "$output" </dev/null
