# Sourced by the package tests: check_installed ROOT APP_ID checks the files a
# desktop reads under ROOT/usr (or a prefix given as ROOT with no usr/).
check_installed() {
  local prefix=$1 id=$2
  local missing=0
  # The 2x and 3x art beside the 1x art: a high-density screen draws from it.
  local files=(bin/broody share/broody/manifest.tsv share/broody/ogg/bgm.ogg
    share/broody/board.png share/broody/2x/board.png share/broody/3x/board.png
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    share/man/man6/broody.6.gz share/doc/broody/copyright share/doc/broody/changelog.gz)
  for size in 16 24 32 48 64 128 256 512; do
    files+=("share/icons/hicolor/${size}x${size}/apps/broody.png")
  done
  for f in "${files[@]}"; do
    if [ ! -e "$prefix/$f" ]; then
      echo "missing: $f"
      missing=1
    fi
  done
  [ "$missing" = 0 ] || return 1
  for size in 16 24 32 48 64 128 256 512; do
    local png="$prefix/share/icons/hicolor/${size}x${size}/apps/broody.png"
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    local wh
    wh=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
    if [ "$wh" != "${size}x${size}" ]; then
      echo "icon ${size}x${size} is $wh"
      return 1
    fi
  done
  desktop-file-validate "$prefix/share/applications/$id.desktop" || return 1
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" || return 1
  # The manual page names the options --help lists.
  if ! zcat "$prefix/share/man/man6/broody.6.gz" | grep -q 'headless'; then
    echo "the manual page does not describe --headless"
    return 1
  fi
}
