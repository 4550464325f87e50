#!/usr/bin/env bash
# Writes the source-package lines of a machine's apt sources into a folder
# of apt source parts: every "Types: deb" stanza of the deb822 files
# (sources.list.d/*.sources) as "deb-src", and every "deb" line of the
# classic files (sources.list, sources.list.d/*.list) as a "deb-src" line.
# Fails when neither names an archive.
#
# Usage: apt-sources.sh ETC_APT_DIR OUT_DIR
set -euo pipefail
etc=$1 out=$2
shopt -s nullglob
found=0
deb822=("$etc"/sources.list.d/*.sources)
if [ ${#deb822[@]} -gt 0 ]; then
  sed 's/^Types:[[:space:]]*deb[[:space:]]*$/Types: deb-src/' "${deb822[@]}" >"$out/debian.sources"
  grep -q '^Types: deb-src' "$out/debian.sources" && found=1
fi
classic=()
[ -f "$etc/sources.list" ] && classic+=("$etc/sources.list")
classic+=("$etc"/sources.list.d/*.list)
if [ ${#classic[@]} -gt 0 ]; then
  sed -n -e '/^[[:space:]]*deb-src[[:space:]]/p' -e 's/^[[:space:]]*deb\([[:space:]]\)/deb-src\1/p' "${classic[@]}" >"$out/classic.list"
  if [ -s "$out/classic.list" ]; then found=1; else rm -f "$out/classic.list"; fi
fi
[ "$found" = 1 ]
