#!/usr/bin/env bash
# vok-dev export's command line, and --linux of the demo, played where the
# system's SDL libraries cannot be loaded: in a mount namespace of its own
# each of them is covered by an empty file, so the loader finds only the
# copies in the exported lib/. The launcher runs from another folder; the game
# must come up and say so.
#
#   tests/export_linux_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "export test: $*" >&2; exit 1; }

# Wrong command lines end with status 2, a folder that is no game with 1.
expect_status() {
  local want="$1"
  shift
  local got=0
  "$build/app/vok-dev" export "$@" > /dev/null 2>&1 || got=$?
  [ "$got" -eq "$want" ] || fail "export $* ended with $got, not $want"
}
expect_status 2 "$build/game" "$scratch/out"
expect_status 2 --web --linux "$build/game" "$scratch/out"
expect_status 2 --linux --zip "$build/game" "$scratch/out"
expect_status 2 --web "$build/game"
expect_status 2 --web --frobnicate "$build/game" "$scratch/out"
expect_status 1 --linux "$scratch" "$scratch/out"
expect_status 0 --help

"$build/app/vok-dev" export --linux "$build/game" "$scratch/meadow" > /dev/null
for file in play.sh bin/vok game/levels/level1/script.txt game/arial.ttf; do
  [ -e "$scratch/meadow/$file" ] || fail "no $file"
done
[ -e "$scratch/meadow/lib/libSDL2-2.0.so.0" ] || fail "no libSDL2 in lib/"
listing=$(tar -tzf "$scratch/meadow.tar.gz")
grep -qx 'meadow/play.sh' <<<"$listing" || fail "the archive holds no meadow/play.sh"

# Every SDL library the system has, covered.
hide=""
for library in $(ldconfig -p | awk '/libSDL2/ {print $NF}' | xargs -n1 readlink -f | sort -u); do
  hide+="mount --bind /dev/null $library; "
done
[ -n "$hide" ] || fail "no system SDL library found to hide"

# A screen of its own; the game is ended by its process id, once it has
# said that it is ready or after 20 seconds.
Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 200); do [ -s "$scratch/display" ] && break; sleep 0.1; done
[ -s "$scratch/display" ] || fail "Xvfb did not start"
cd /
DISPLAY=":$(head -1 "$scratch/display")" unshare --mount --map-root-user bash -c "$hide
  exec $scratch/meadow/play.sh" > "$scratch/output" 2>&1 &
game=$!
for _ in $(seq 200); do grep -q "The meadow is ready. Peons: 5" "$scratch/output" && break; sleep 0.1; done
kill -KILL "$game" 2>/dev/null || true
wait "$game" 2>/dev/null || true
grep -q "The meadow is ready. Peons: 5" "$scratch/output" || fail "the exported game did not start: $(cat "$scratch/output")"
