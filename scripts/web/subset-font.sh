#!/usr/bin/env bash
# Cuts the game's font down to the characters it can show: every text of the
# strings files, every character of the game's own sources (the texts it
# builds in code) and printable ASCII (numbers, names typed by the player).
# The full face is some 19 MB, too much for a page.
#
# Usage: subset-font.sh SOURCE_ROOT OUTPUT.otf
set -euo pipefail

root=$1
out=$2
font=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
text=$(mktemp)
trap 'rm -f "$text"' EXIT

cat "$root"/assets/Localized_* >"$text"
find "$root/game" -name '*.cpp' -o -name '*.h' | sort | xargs cat >>"$text"
printf '%s' ' !"#$%&'"'"'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\]^_`abcdefghijklmnopqrstuvwxyz{|}~' >>"$text"

mkdir -p "$(dirname "$out")"
# Face 0 of the collection is the Japanese-first face the desktop opens. The
# page's SDL_ttf is built without HarfBuzz: it draws each character's own
# glyph and reads no layout tables, so those stay out, and with them the
# glyphs only they reach (alternates, vertical forms: 60 % of the file).
# The outlines are written out in full, without shared subroutines: that
# compresses a tenth smaller for the download.
pyftsubset "$font" --font-number=0 --text-file="$text" --layout-features='' --no-hinting \
  --desubroutinize --name-IDs='*' --output-file="$out"
