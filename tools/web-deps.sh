#!/usr/bin/env bash
# Builds the libraries of the web runtime for WebAssembly: SDL2, SDL2_image
# (its own decoders), SDL2_ttf with FreeType and HarfBuzz, SDL2_mixer (WAVE and
# its own Ogg Vorbis decoder) and libogg with libvorbis, which the runtime's own
# trial decoding uses. The sources are Debian's source packages, fetched once
# through an apt set-up of this script's own (its own source list and lists
# folder, so the machine's apt set-up is untouched).
#
# Everything lands in a cache folder outside the clone, keyed by the sources'
# versions and this script, so a second run only prints the folder:
#
#     tools/web-deps.sh          # prints the installed prefix on its last line
#
# VOK_WEB_CACHE chooses the cache folder (default ~/.cache/vok-web); JOBS the
# parallel jobs.
set -euo pipefail

cache="${VOK_WEB_CACHE:-$HOME/.cache/vok-web}"
jobs="${JOBS:-$(nproc)}"
script="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libogg libvorbis)

# Debian's emscripten runs its tools with node and needs Debian's own node
# modules (acorn among them).
export NODE_PATH=/usr/share/nodejs
# emcmake's emulator passes node a flag that node 20 refuses, so every
# configure check that runs a program would answer wrong: run them with node
# alone.
emulator="$(command -v node);--no-experimental-fetch"

mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/sources"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main" \
  >"$cache/apt/sources.list"
apt_options=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
  -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt" -o "Dir::Cache::archives=$cache/apt/archives"
  -o "APT::Sandbox::User=root" -qq)

# The versions come from the lists, fetched when there are none yet.
[ -n "$(ls "$cache/apt/lists" | grep -v partial || true)" ] || apt-get "${apt_options[@]}" update </dev/null
versions=""
for package in "${source_packages[@]}"; do
  version="$(apt-cache "${apt_options[@]}" showsrc "$package" | awk '/^Version:/ {print $2; exit}')"
  [ -n "$version" ] || { echo "web-deps: no source package $package" >&2; exit 1; }
  versions+="$package=$version "
done
key="$(printf '%s %s' "$versions" "$(sha256sum "$script" | cut -c1-64)" | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web-deps: building $versions into $prefix" >&2
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$cache/sources" && for package in "${source_packages[@]}"; do
  ls "${package}"_*.dsc >/dev/null 2>&1 || apt-get "${apt_options[@]}" source --download-only "$package" </dev/null
done)

# Unpacks the upstream tarball of a source package into $work/NAME.
unpack() {
  local tarball
  tarball="$(ls "$cache/sources/$1"_*.orig.tar.* | head -1)"
  mkdir -p "$work/$1"
  tar -xf "$tarball" -C "$work/$1" --strip-components=1
}

flags="-O2"
configure_and_install() {
  local name="$1"
  shift
  emcmake cmake -S "$work/$name" -B "$work/$name/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$emulator" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name/build" -j "$jobs" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --install "$work/$name/build" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
}

for package in "${source_packages[@]}"; do unpack "$package"; done

configure_and_install libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
configure_and_install libvorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
configure_and_install libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
configure_and_install freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
configure_and_install harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
configure_and_install libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF
configure_and_install libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
configure_and_install libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
