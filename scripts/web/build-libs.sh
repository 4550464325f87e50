#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_ttf,
# SDL2_mixer, FreeType, libwebp, SQLite, pugixml) for WebAssembly from
# Debian's source packages with Debian's emscripten, into one prefix under
# the user's cache. They are built for size (-Os): the page downloads them
# before its first frame, and none of them is on the path of a frame.
# Emscripten's own ports would download them from the internet; these come
# from the same archive as every other package.
#
# The prefix is named after the compiler's version, every source package's
# version and this script, so a machine pays for the build once per set of
# versions and recipes; each library leaves a stamp, so an interrupted build
# resumes.
# Prints the prefix as its last line.
#
# Usage: build-libs.sh            build what is missing, print the prefix
set -euo pipefail

export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}
cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/broody-web
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype libwebp sqlite3 pugixml)

log() { echo "web-libs: $*" >&2; }

# apt reads source lines from a private configuration, so the machine's own
# lists stay as they are and no root is needed.
apt_dir=$cache_root/apt
mkdir -p "$apt_dir/sources.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
rm -f "$apt_dir/sources.d/"*
bash "$(dirname "$0")/apt-sources.sh" "${BROODY_APT_ETC:-/etc/apt}" "$apt_dir/sources.d" ||
  { log "no Debian archive named in ${BROODY_APT_ETC:-/etc/apt}"; exit 1; }
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/sources.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o Debug::NoDropPrivs=true -o APT::Sandbox::User=root)
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mmin -1440 2>/dev/null)" ]; then
  log "reading the source package lists"
  apt-get "${apt_opts[@]}" -qq update
fi

version_of() {
  apt-cache "${apt_opts[@]}" showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1
}

declare -A version
key="emscripten-$(emcc -dumpversion)_recipe-$(sha256sum "$0" | cut -c1-12)"
for p in "${packages[@]}"; do
  version[$p]=$(version_of "$p")
  [ -n "${version[$p]}" ] || { log "no source package $p"; exit 1; }
  key+="_$p-${version[$p]}"
done
prefix=$cache_root/$(printf '%s' "$key" | sha256sum | cut -c1-16)
mkdir -p "$prefix/stamps" "$prefix/src"
printf '%s\n' "$key" >"$prefix/KEY"

# Unpacks a source package (with Debian's patches) and prints its folder.
unpack() {
  local p=$1 dir=$prefix/src/$1
  if [ ! -d "$dir" ]; then
    local work=$prefix/src/.get-$p
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && apt-get "${apt_opts[@]}" -qq source --download-only "$p=${version[$p]}" >&2 &&
      dpkg-source -x --no-check ./*.dsc tree >&2)
    mv "$work/tree" "$dir"
    rm -rf "$work"
  fi
  echo "$dir"
}

cmake_lib() {
  local src=$1
  shift
  emcmake cmake -S "$src" -B "$src/build-web" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >&2
  cmake --build "$src/build-web" -j "$jobs" >&2
  cmake --install "$src/build-web" >&2
}

# A static-only install of an SDL2 add-on names its target NAME-static; the
# game links NAME, as with Debian's shared libraries.
name_static_target() {
  local name=$1
  cat >>"$prefix/lib/cmake/$name/${name}Config.cmake" <<CMAKE
if(TARGET $name::$name-static AND NOT TARGET $name::$name)
  add_library($name::$name INTERFACE IMPORTED)
  set_target_properties($name::$name PROPERTIES INTERFACE_LINK_LIBRARIES $name::$name-static)
endif()
CMAKE
}

# The game takes no joystick, game controller, haptic or sensor input and
# asks nothing of the battery: those parts stay out (the controller database
# alone is a good part of the library's data).
build_libsdl2() {
  cmake_lib "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF
}

# The game's font is an OpenType face with CFF outlines: only the modules
# that read and draw it are registered, so the linker leaves the others out.
build_freetype() {
  sed -i -E '/FT_USE_MODULE\(/{/(autofit|cff|psaux|pshinter|psnames|sfnt|smooth)_/!d}' \
    "$1/include/freetype/config/ftmodule.h"
  cmake_lib "$1" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_pugixml() {
  cmake_lib "$1" -DPUGIXML_BUILD_TESTS=OFF
}

# Lossless WebP decoding for SDL2_image: the page's pictures are WebP files.
build_libwebp() {
  cmake_lib "$1" -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF \
    -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
    -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
}

# SQLite's source tree generates its one-file amalgamation with host tools
# (a C compiler and tclsh); only that file is compiled for the browser. The
# page has one thread, and nothing loads extensions, reads JSON in SQL or
# uses the deprecated or shared-cache interfaces.
build_sqlite3() {
  local src=$1
  mkdir -p "$src/build-host"
  (cd "$src/build-host" && { [ -f Makefile ] || ../configure --quiet >&2; } && make -s sqlite3.c >&2)
  local obj=$src/build-host/sqlite3-web.o
  emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_FOREIGN_KEYS=0 \
    -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_DQS=0 \
    -c "$src/build-host/sqlite3.c" -o "$obj"
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$obj"
  cp "$src/build-host/sqlite3.h" "$src/build-host/sqlite3ext.h" "$prefix/include/"
}

# PNG through the library's own stb_image loader and miniz writer, WebP
# through libwebp; nothing else is loaded.
build_libsdl2-image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_lib "$1" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_WEBP=ON "${off[@]}"
  # The installed package configuration asks for libpng whenever PNG is on,
  # even though stb_image and miniz do the work and nothing links libpng.
  sed -i 's/^set(SDL2IMAGE_PNG \+ON)$/set(SDL2IMAGE_PNG OFF)/' "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  name_static_target SDL2_image
}

build_libsdl2-ttf() {
  cmake_lib "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
  name_static_target SDL2_ttf
}

# Ogg Vorbis through the library's own stb_vorbis decoder.
build_libsdl2-mixer() {
  cmake_lib "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON
  name_static_target SDL2_mixer
}

# Dependencies first: the SDL2 add-ons find SDL2 (and FreeType) in the prefix.
for p in libsdl2 freetype libwebp pugixml sqlite3 libsdl2-image libsdl2-ttf libsdl2-mixer; do
  stamp=$prefix/stamps/$p-${version[$p]}
  [ -f "$stamp" ] && continue
  log "building $p ${version[$p]}"
  src=$(unpack "$p")
  "build_$p" "$src"
  touch "$stamp"
done
# The JSON library is headers only: Debian's copy serves the browser build
# too, placed in the prefix so that nothing else of /usr/include comes along.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
# The sources are needed again only for a new set of versions, which gets a
# new prefix.
rm -rf "$prefix/src"
echo "$prefix"
