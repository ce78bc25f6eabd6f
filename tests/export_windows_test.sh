#!/usr/bin/env bash
# vok-dev export --windows: the folder holds vok.exe beside the game's files,
# play.bat and a read-me, the zip the same under one folder; vok.exe started
# in the folder, as a double-click starts it, and play.bat started from
# another folder both play the game, under wine.
#
#   tests/export_windows_test.sh BUILD_DIR
set -euo pipefail
build="$1"
root="$(cd "$(dirname "$0")/.." && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "export test: $*" >&2; exit 1; }

cp -r "$build/game" "$scratch/game"
printf 'int main() { changewindowname("Exported"); print("played"); exitgame(); }' \
  >"$scratch/game/levels/level1/script.txt"
"$build/app/vok-dev" export --windows "$scratch/game" "$scratch/out" >/dev/null
for file in vok.exe play.bat README.txt arial.ttf SysPics/select.bmp levels/level1/script.txt \
  levels/level1/img/peon.bmp; do
  [ -f "$scratch/out/$file" ] || fail "the folder holds no $file"
done
listing="$(unzip -l "$scratch/out.zip")"
for file in vok.exe play.bat levels/level1/script.txt; do
  grep -q " out/$file\$" <<<"$listing" || fail "the zip holds no out/$file"
done

played="$(cd "$scratch/out" && xvfb-run -a "$root/tools/wine-run.sh" --own-server vok.exe)" ||
  fail "vok.exe ended with $?"
[ "$played" = $'\nplayed' ] || fail "vok.exe in its folder printed '$played'"
launcher="$(WINEPREFIX="$root/build-windows/wine-e2e" winepath -w "$scratch/out/play.bat" 2>/dev/null)"
played="$(cd / && xvfb-run -a "$root/tools/wine-run.sh" --own-server cmd /c "$launcher")" ||
  fail "play.bat ended with $?"
[ "$played" = $'\nplayed' ] || fail "play.bat printed '$played'"
echo "export --windows: the folder and the zip play under wine"
