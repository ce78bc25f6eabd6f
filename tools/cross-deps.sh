#!/usr/bin/env bash
# Builds the libraries of a cross-built runtime from Debian's source packages:
#
#     tools/cross-deps.sh web        # WebAssembly, with Debian's emscripten
#     tools/cross-deps.sh windows    # 64-bit Windows, with Debian's mingw-w64
#
# SDL2, SDL2_image, SDL2_ttf with FreeType and HarfBuzz, SDL2_mixer (WAVE and
# its own Ogg Vorbis decoder) and libogg with libvorbis, which the runtime's
# own trial decoding uses; for Windows also zlib, libpng, libjpeg, libtiff and
# libwebp, so that SDL2_image reads the same formats with the same decoders as
# Debian's. The sources are fetched once through an apt set-up of this
# script's own (its own source list and lists folder, so the machine's apt
# set-up is untouched).
#
# Everything lands in a cache folder outside the clone, keyed by the sources'
# versions and this script, so a second run only prints the folder: the
# installed prefix is the last line printed.
#
# VOK_DEPS_CACHE chooses the cache folder (default ~/.cache/vok-deps); JOBS the
# parallel jobs.
set -euo pipefail

target="${1:-}"
case "$target" in
  web | windows) ;;
  *) echo "usage: $0 web|windows" >&2; exit 2 ;;
esac
root="$(cd "$(dirname "$0")/.." && pwd)"
cache="${VOK_DEPS_CACHE:-$HOME/.cache/vok-deps}"
jobs="${JOBS:-$(nproc)}"
script="$root/tools/cross-deps.sh"
source_packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libogg libvorbis)
[ "$target" = web ] || source_packages+=(zlib libpng1.6 libjpeg-turbo tiff libwebp)

if [ "$target" = web ]; then
  # Debian's emscripten runs its tools with node and needs Debian's own node
  # modules (acorn among them).
  export NODE_PATH=/usr/share/nodejs
  # emcmake's emulator passes node a flag that node 20 refuses, so every
  # configure check that runs a program would answer wrong: run them with node
  # alone.
  cmake_command=(emcmake cmake "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch")
else
  cmake_command=(cmake "-DCMAKE_TOOLCHAIN_FILE=$root/cmake/mingw-w64.cmake")
fi

mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/sources"
# One build at a time in a cache: a second waits, then finds the first's.
exec 9>"$cache/$target.lock"
flock 9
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
  [ -n "$version" ] || { echo "cross-deps: no source package $package" >&2; exit 1; }
  versions+="$package=$version "
done
key="$(printf '%s %s %s' "$target" "$versions" "$(sha256sum "$script" "$root/cmake/mingw-w64.cmake" | cut -c1-64)" |
  sha256sum | cut -c1-16)"
prefix="$cache/$target-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "cross-deps: building $versions for $target into $prefix" >&2
work="$cache/work-$target-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work"
(cd "$cache/sources" && for package in "${source_packages[@]}"; do
  ls "${package}"_*.dsc >/dev/null 2>&1 || apt-get "${apt_options[@]}" source --download-only "$package" </dev/null
done)

# Unpacks the upstream tarball of a source package into $work/NAME.
unpack() {
  local tarball
  tarball="$(ls "$cache/sources/$1"_*.orig.tar.* | grep -v '\.asc$' | head -1)"
  mkdir -p "$work/$1"
  tar -xf "$tarball" -C "$work/$1" --strip-components=1
}

flags="-O2"
# Configures, builds (only `build_target` when it is set) and installs one.
build_target=""
configure_and_install() {
  local name="$1"
  shift
  "${cmake_command[@]}" -S "$work/$name" -B "$work/$name/build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name/build" -j "$jobs" ${build_target:+--target "$build_target"} >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  [ -n "$build_target" ] && return
  cmake --install "$work/$name/build" >>"$work/$name.log" 2>&1 || { tail -30 "$work/$name.log" >&2; exit 1; }
}

for package in "${source_packages[@]}"; do unpack "$package"; done

configure_and_install libogg -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
configure_and_install libvorbis -DOGG_INCLUDE_DIR="$prefix/include" -DOGG_LIBRARY="$prefix/lib/libogg.a"
if [ "$target" = web ]; then
  configure_and_install libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  configure_and_install freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  image_options=(-DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF)
else
  configure_and_install libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  # zlib's own build makes a DLL too, which the cross tools cannot: its
  # static library alone, installed by hand.
  build_target=zlibstatic configure_and_install zlib
  mkdir -p "$prefix/include" "$prefix/lib"
  cp "$work/zlib/build/libzlibstatic.a" "$prefix/lib/libz.a"
  cp "$work/zlib/zlib.h" "$work/zlib/build/zconf.h" "$prefix/include/"
  configure_and_install libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
  configure_and_install libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
  configure_and_install tiff -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF -Dtiff-docs=OFF -Dlzma=OFF \
    -Dzstd=OFF -Dwebp=OFF -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF
  configure_and_install libwebp -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF \
    -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
  # FreeType takes the zlib above: with its own copy, the two would clash.
  configure_and_install freetype -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  image_options=(-DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_TIF=ON -DSDL2IMAGE_WEBP=ON)
fi
# HarfBuzz looks for threads, which it does not need here and which the cross
# tools do not find.
configure_and_install harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
  -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_Threads=ON
configure_and_install libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF "${image_options[@]}"
configure_and_install libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
configure_and_install libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF

rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
