#!/usr/bin/env bash
# The browser build's libraries come from Debian's source packages: the
# source lines are found in a classic sources.list as well as in deb822
# .sources files, and a machine with neither says so.
set -euo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/web/apt-sources.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "apt-sources: $*" >&2; exit 1; }

# A classic sources.list only.
mkdir -p "$work/classic/sources.list.d" "$work/out1"
printf '# main archive\ndeb http://deb.debian.org/debian bookworm main\n  deb [arch=amd64] http://deb.debian.org/debian-security bookworm-security main\ndeb-src http://x.example/debian bookworm main\n' \
  >"$work/classic/sources.list"
bash "$script" "$work/classic" "$work/out1" || fail "a classic sources.list was not used"
[ "$(grep -c '^deb-src ' "$work/out1/classic.list")" = 3 ] || fail "$(cat "$work/out1/classic.list")"
grep -q '^deb-src http://deb.debian.org/debian bookworm main$' "$work/out1/classic.list" || fail "deb line not turned"
grep -q '^deb-src \[arch=amd64\] http://deb.debian.org/debian-security' "$work/out1/classic.list" || fail "options lost"

# deb822 files only.
mkdir -p "$work/modern/sources.list.d" "$work/out2"
printf 'Types: deb\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\n' \
  >"$work/modern/sources.list.d/debian.sources"
bash "$script" "$work/modern" "$work/out2" || fail "deb822 sources were not used"
grep -q '^Types: deb-src$' "$work/out2/debian.sources" || fail "deb822 type not turned"
[ ! -e "$work/out2/classic.list" ] || fail "an empty classic list was written"

# Nothing at all.
mkdir -p "$work/none/sources.list.d" "$work/out3"
if bash "$script" "$work/none" "$work/out3"; then fail "no archive was taken as one"; fi
echo "apt-sources: ok"
