#!/usr/bin/env bash
# cmake --install into a temporary prefix: every file in its place, the
# launcher and the metainfo valid.
# Usage: installed_files.sh BUILD_DIR APP_ID
set -euo pipefail
build=$1
id=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
source "$(dirname "$0")/check_installed.sh"
check_installed "$tmp/prefix" "$id"
echo "installed files: in place and valid"
