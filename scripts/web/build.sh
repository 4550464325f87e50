#!/usr/bin/env bash
# make web: the game as a page in out/web (index.html, broody.js, broody.wasm
# and the packs of assets, broody-*.data), built with Debian's emscripten
# against the libraries build-libs.sh keeps in the cache; each file has its
# brotli and gzip copies beside it (NAME.br, NAME.gz) for the server.
set -euo pipefail
cd "$(dirname "$0")/../.."

# Debian's emscripten finds its JavaScript modules only here.
export NODE_PATH=/usr/share/nodejs
jobs=${JOBS:-$(nproc)}
prefix=$(bash scripts/web/build-libs.sh | tail -1)

# WEB_DENSITIES: the densities of art packed besides 1x ("2 3" for all;
# none unless asked for, so that the first download stays small).
densities=${WEB_DENSITIES:-}

# A build configured against another prefix (other versions or recipes of the
# libraries) keeps the old one's paths in its cache: it is configured anew.
if [ -f build/web/CMakeCache.txt ] && ! grep -qxF "SDL2_DIR:PATH=$prefix/lib/cmake/SDL2" build/web/CMakeCache.txt; then
  rm -rf build/web/CMakeCache.txt build/web/CMakeFiles
fi

# -sUSE_SDL=0: the headers and library are ours, not emscripten's own SDL.
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS=-sUSE_SDL=0 -DCMAKE_CXX_FLAGS=-sUSE_SDL=0 -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DBROODY_WEB_DENSITIES="${densities// /;}" >/dev/null
cmake --build build/web --target broody -j "$jobs"

rm -rf out/web
mkdir -p out/web
built=build/web/apps/broody
cp "$built/broody.js" "$built/broody.wasm" "$built/broody-title.data" "$built/broody-rest.data" out/web/
for d in $densities; do cp "$built/broody-${d}x.data" out/web/; done
cp "$built/broody.html" out/web/index.html
/usr/bin/python3 scripts/web/serve.py --precompress out/web
echo "web: out/web ($(du -sh out/web | cut -f1))"
