#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests, the game and the asset
# generator need. Safe to run again: it installs only what is missing and says what.
#
# Usage: deps.sh        what `make test` and `make run` need
#        deps.sh assets what `make assets` needs besides (Node.js and npm, for
#                       the phrase segmenter of the Japanese texts)
#        deps.sh web    what the browser build and its tests need besides
#                       (emscripten, the tools that unpack and build Debian's
#                       source packages, fonttools, the WebP encoder, Python's
#                       brotli for the page's server, Chromium, npm; numpy,
#                       netpbm and optipng for tools/web/picture-formats.py)
#        deps.sh arm    what the builds for 64-bit and 32-bit ARM and their
#                       tests need besides: the cross compilers, qemu-user,
#                       and the libraries of the core for both processors from
#                       Debian's multiarch packages (arm64 and armhf are
#                       added as foreign architectures)
set -euo pipefail

group=${1:-native}
native=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  fonts-noto-cjk
  clang libclang-rt-14-dev clang-format
  libcairo2-dev sox libsox-fmt-all pngquant
  xdg-utils
  xvfb
  help2man desktop-file-utils appstream lintian
)
# npm comes with some builds of nodejs and as Debian's own package with
# others; it is added below only when missing.
web=(
  emscripten dpkg-dev tcl fonttools webp python3-brotli
  chromium nodejs python3
  python3-numpy netpbm optipng
)
assets=(nodejs)
# The target libraries install beside the build machine's own; libjack-dev
# is named because apt's resolver otherwise gives up on SDL2_mixer's choice
# between the two JACKs for a foreign architecture.
arm_arches=(arm64 armhf)
arm_libs=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-dev
  libsqlite3-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
)
arm=(g++-aarch64-linux-gnu g++-arm-linux-gnueabihf qemu-user)
for a in "${arm_arches[@]}"; do
  for p in "${arm_libs[@]}"; do arm+=("$p:$a"); done
done
case "$group" in
  native) packages=("${native[@]}") ;;
  assets) packages=("${assets[@]}") ;;
  web) packages=("${web[@]}") ;;
  arm) packages=("${arm[@]}") ;;
  *)
    echo "deps: unknown group '$group' (native, assets, web or arm)" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ "$group" != native ] && ! command -v npm >/dev/null; then missing+=(npm); fi

if [ ${#missing[@]} -eq 0 ]; then
  echo "deps: all ${#packages[@]} $group packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ "$group" = arm ]; then
  for a in "${arm_arches[@]}"; do
    dpkg --print-foreign-architectures | grep -qx "$a" || $sudo dpkg --add-architecture "$a"
  done
fi
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
