#!/bin/bash
# Takes docs/editor-demo.png: a part of the demo level as VS Code highlights it
# with the extension's grammar (editors/render_html.js: the grammar through
# vscode-textmate, coloured by a dark theme), drawn by headless Chromium.
#
#   tools/editor-screenshot.sh [FIRST_LINE LAST_LINE [OUTPUT]]
#
# By default the lines from the function shownumber to the end of sent, which
# call classic and extended built-ins.
#
# Needs the editor tools (tools/setup.sh) and Debian's chromium package, which
# the set-up does not install: apt-get install chromium.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
script=$root/game/levels/level1/script.txt
first=${1:-$(grep -n '^int shownumber(' "$script" | cut -d: -f1)}
last=${2:-$(awk '/^int sent\(/ { found = 1 } found && /^}/ { print NR; exit }' "$script")}
[ -n "$first" ] && [ -n "$last" ] || { echo "give the lines: the demo has no shownumber or sent" >&2; exit 1; }
output=$(realpath -m "${3:-$root/docs/editor-demo.png}")
command -v chromium >/dev/null || { echo "no chromium: apt-get install chromium" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
node "$root/editors/render_html.js" "$script" "$first" "$last" >"$work/demo.html"
# 20 pixels a line and 24 of margin, as the page sets them.
height=$(( (last - first + 1) * 20 + 24 ))
chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir="$work/profile" \
  --window-size=860,"$height" --screenshot="$work/demo.png" "file://$work/demo.html" >"$work/chromium.log" 2>&1 ||
  { cat "$work/chromium.log" >&2; exit 1; }
mkdir -p "$(dirname "$output")"
cp "$work/demo.png" "$output"
echo "saved $output"
