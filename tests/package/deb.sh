#!/usr/bin/env bash
# The .deb as a player gets it: CPack makes it, dpkg -x unpacks it into a
# temporary root, its files are checked, lintian finds no error in it, and the
# unpacked broody plays its headless demo with the source and build trees
# hidden (an empty file system mounted over each, in a mount namespace of its
# own), so the assets can only come from the package.
# Usage: deb.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail
build=$(realpath "$1")
src=$(realpath "$2")
id=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
source "$(dirname "$0")/check_installed.sh"

cpack --config "$build/CPackConfig.cmake" -B "$tmp/cpack" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; exit 1; }
deb=$(ls "$tmp"/cpack/*.deb)
echo "deb: $(basename "$deb"), $(du -h "$deb" | cut -f1)"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-noto-cjk libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
  libsdl2-image-2.0-0 libsqlite3-0 libpugixml1v5; do
  if [[ ", $depends," != *", $needed"[\ ,]* ]]; then
    echo "Depends lacks $needed"
    exit 1
  fi
done

dpkg-deb -x "$deb" "$tmp/root"
check_installed "$tmp/root/usr" "$id"

lintian --tag-display-limit 0 "$deb" >"$tmp/lintian.log" 2>&1 || true
cat "$tmp/lintian.log"
if grep -q '^E:' "$tmp/lintian.log"; then
  echo "lintian: errors above"
  exit 1
fi

hide=("$src")
[[ "$build" == "$src"/* ]] || hide+=("$build")
mounts=""
for d in "${hide[@]}"; do mounts+="mount -t tmpfs none '$d' && "; done
namespace=(unshare --mount --propagation private)
[ "$(id -u)" = 0 ] || namespace+=(--map-root-user)
"${namespace[@]}" sh -c "$mounts [ -z \"\$(ls -A '$src')\" ] &&
  exec '$tmp/root/usr/bin/broody' --headless --out '$tmp/shots'" >"$tmp/demo.log" 2>&1 ||
  { cat "$tmp/demo.log"; exit 1; }
cat "$tmp/demo.log"
shots=$(find "$tmp/shots" -name '*.png' -size +1k | wc -l)
if [ "$shots" != 3 ]; then
  echo "the installed game wrote $shots screenshots, not 3"
  ls -l "$tmp/shots" || true
  exit 1
fi
echo "deb: installed game played from the package alone, 3 screenshots"
