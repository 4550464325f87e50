#!/usr/bin/env bash
# make web: the game as a page in out/web (index.html, broody.js, broody.wasm
# and broody.data, the packed assets), built with Debian's emscripten against
# the libraries build-libs.sh keeps in the cache.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Debian's emscripten finds its JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}
prefix=$(bash scripts/web/build-libs.sh | tail -1)

# WEB_DENSITIES: the densities of art packed besides 1x ("2 3" for all;
# none unless asked for, so that the first download stays small).
densities=${WEB_DENSITIES:-}

# -sUSE_SDL=0: the headers and library are ours, not emscripten's own SDL.
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-sUSE_SDL=0 -DCMAKE_CXX_FLAGS=-sUSE_SDL=0 -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBROODY_WEB_DENSITIES="${densities// /;}" >/dev/null
cmake --build build/web --target broody -j "$jobs"

mkdir -p out/web
cp build/web/apps/broody/broody.js build/web/apps/broody/broody.wasm build/web/apps/broody/broody.data out/web/
cp build/web/apps/broody/broody.html out/web/index.html
echo "web: out/web ($(du -sh out/web | cut -f1))"
