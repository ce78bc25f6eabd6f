#!/usr/bin/env bash
# tools/differential/frames.sh BASE_REV [FRAME_COUNT]: plays the scenes of
# frame_scenes/ and the demo level through vok_frame_recorder as built at
# BASE_REV and as built from the working tree, and compares every frame byte
# for byte. Exits 0 only when every frame of every scene is the same.
#
# The recorder of the working tree is built into both: its source and its
# build rule are laid over an exported copy of BASE_REV in
# $VOK_DIFFERENTIAL_CACHE/frames-<commit> (/tmp/vok-differential by default),
# which is built once per commit. JOBS (6) sets the parallel builds.
set -euo pipefail

usage() {
  echo "usage: $0 BASE_REV [FRAME_COUNT]" >&2
  exit 2
}
[ $# -ge 1 ] && [ $# -le 2 ] || usage
frames="${2:-24}"
[[ "$frames" =~ ^[1-9][0-9]*$ ]] || usage
jobs="${JOBS:-6}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cache="${VOK_DIFFERENTIAL_CACHE:-/tmp/vok-differential}"
recorder_path=tools/differential/vok_frame_recorder
frame_bytes=$((640 * 480 * 4))
. "$here/base_build.sh"

sha="$(git -C "$root" rev-parse --verify --quiet "$1^{commit}")" || {
  echo "$0: $1 is no commit" >&2
  exit 2
}

# The base's source gets this recorder and its build rule.
lay_recorder_over() {
  cp "$here/frame_recorder.cpp" "$1/tools/differential/"
  grep -q vok_frame_recorder "$1/tools/differential/CMakeLists.txt" ||
    grep vok_frame_recorder "$here/CMakeLists.txt" >>"$1/tools/differential/CMakeLists.txt"
}
base="$cache/frames-$sha"
mkdir -p "$cache"
build_at_revision "$sha" "$base" vok_frame_recorder lay_recorder_over

echo "building the frame recorder of the working tree in $root/build"
[ -e "$root/build/CMakeCache.txt" ] || cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$jobs" --target vok_frame_recorder demo_game >/dev/null

work="$(mktemp -d "$cache/frames.XXXXXX")"
cp -r "$root/build/game" "$work/game"
status=0
for scene in "$here"/frame_scenes/*.vok "$root/game/levels/level1/script.txt"; do
  name="$(basename "$(dirname "$scene")")-$(basename "$scene")"
  for side in base new; do
    if [ $side = base ]; then recorder="$base/build/$recorder_path"; else recorder="$root/build/$recorder_path"; fi
    (cd "$work/game" && "$recorder" "$scene" "$work/$name.$side.frames" "$frames" \
      >"$work/$name.$side.out" 2>"$work/$name.$side.err" </dev/null)
  done
  summary="$(tail -n 1 "$work/$name.new.err")"
  if ! cmp -s "$work/$name.base.out" "$work/$name.new.out" ||
    [ "$(tail -n 1 "$work/$name.base.err")" != "$summary" ]; then
    echo "DIFFERS $name: output or ending (base: $(tail -n 1 "$work/$name.base.err"); new: $summary)"
    status=1
  elif difference="$(cmp "$work/$name.base.frames" "$work/$name.new.frames" 2>&1)"; then
    echo "same    $name: $summary, $(($(stat -c %s "$work/$name.new.frames") / frame_bytes)) frames"
  else
    byte="$(echo "$difference" | sed -n 's/.* byte \([0-9]*\),.*/\1/p')"
    if [ -n "$byte" ]; then
      pixel=$(((byte - 1) % frame_bytes / 4))
      echo "DIFFERS $name: frame $(((byte - 1) / frame_bytes)), first at x $((pixel % 640)) y $((pixel / 640))"
    else
      echo "DIFFERS $name: $difference"
    fi
    status=1
  fi
done
if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "frames, outputs and endings kept in $work"; fi
exit "$status"
