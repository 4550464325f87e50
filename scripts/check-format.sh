#!/usr/bin/env bash
# Fails when a C++ source of the tree differs from what clang-format makes of
# it (`make format` fixes that), naming the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find engine game host apps tests bench fuzz tools -name '*.cpp' -o -name '*.h')
fi
bad=$(printf '%s\0' "${files[@]}" | xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run 2>&1 |
  sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
if [ -n "$bad" ]; then
  echo "format: these files differ from clang-format (run make format):"
  printf '  %s\n' $bad
  exit 1
fi
echo "format: ${#files[@]} files match clang-format"
