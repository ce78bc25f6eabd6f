#!/usr/bin/env bash
# vok-dev export --windows of the demo: the folder holds vok.exe beside the
# game's files, play.bat and a read-me, the zip the same under one folder.
# Under wine, vok.exe started in the folder (as a double-click starts it)
# plays the demo and ends with status 0 on Ctrl-C; play.bat started from
# another folder plays it too.
#
#   tests/export_windows_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "export test: $*" >&2; exit 1; }

"$build/app/vok-dev" export --windows "$build/game" "$scratch/meadow" >/dev/null
for file in vok.exe play.bat README.txt arial.ttf SysPics/select.bmp levels/level1/script.txt \
  levels/level1/img/peon.bmp; do
  [ -f "$scratch/meadow/$file" ] || fail "the folder holds no $file"
done
listing="$(unzip -l "$scratch/meadow.zip")"
for file in vok.exe play.bat levels/level1/script.txt; do
  grep -q " meadow/$file\$" <<<"$listing" || fail "the zip holds no meadow/$file"
done

# A screen of its own. Each start waits until the demo says it is ready.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$scratch/display")"
ready() {
  for _ in $(seq 300); do grep -q "The meadow is ready. Peons: 5" "$1" && return 0; sleep 0.1; done
  return 1
}

(cd "$scratch/meadow" && exec "$root/tools/wine-run.sh" --own-server vok.exe) >"$scratch/output" 2>/dev/null &
game=$!
ready "$scratch/output" || fail "vok.exe in its folder did not play the demo: $(cat "$scratch/output")"
kill -INT "$game"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "vok.exe ended with $status after Ctrl-C"

export WINEPREFIX="$root/build-windows/wine-e2e"
launcher="$(winepath -w "$scratch/meadow/play.bat" 2>/dev/null)"
(cd / && exec "$root/tools/wine-run.sh" --own-server cmd /c "$launcher") >"$scratch/output" 2>/dev/null &
game=$!
played=0
ready "$scratch/output" || played=$?
wineserver -k 2>/dev/null || true
wait "$game" 2>/dev/null || true
[ "$played" -eq 0 ] || fail "play.bat did not play the demo: $(cat "$scratch/output")"
echo "export --windows: the demo's folder and zip play under wine"
