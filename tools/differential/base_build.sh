# Sourced by compare.sh and frames.sh, which set $root (the repository) and
# $jobs.
#
# build_at_revision SHA FOLDER TARGET [PREPARE]: exports SHA into FOLDER/src
# and builds TARGET in FOLDER/build, once per folder. A lock keeps two runs
# from building one folder at once; the mark is written only after a complete
# build, so a broken one is redone. PREPARE, a shell function, is given the
# exported source to change before the build.
build_at_revision() {
  local sha="$1" base="$2" target="$3" prepare="${4:-}"
  exec 9>"$base.lock"
  flock 9
  if [ ! -e "$base/built" ]; then
    echo "building $target at ${sha:0:12} in $base"
    rm -rf "$base"
    mkdir -p "$base/src"
    git -C "$root" archive "$sha" | tar -x -C "$base/src"
    [ -z "$prepare" ] || "$prepare" "$base/src"
    cmake -S "$base/src" -B "$base/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$base/build.log" 2>&1 &&
      cmake --build "$base/build" -j"$jobs" --target "$target" >>"$base/build.log" 2>&1 || {
      echo "$0: the build at ${sha:0:12} failed; see $base/build.log" >&2
      exit 1
    }
    touch "$base/built"
  fi
  flock -u 9
}
