#!/usr/bin/env bash
# make test-web: the cut-down font against both strings files, then the page
# in Debian's headless Chromium (puppeteer-core from the npm registry, pointed
# at /usr/bin/chromium; no browser is downloaded), then Lighthouse's audit of
# the page as `make web-serve` serves it, one after the other so that neither
# run's timings take the other's processor time.
set -euo pipefail
cd "$(dirname "$0")"

# Debian's Python, which has Debian's fonttools.
/usr/bin/python3 font_subset_test.py ../../build/web/font/NotoSansCJK-game.otf \
  ../../assets/Localized_en ../../assets/Localized_ja

# The native game's field frame on this machine now, for the page's to be
# read beside it (bench_field_frame at 640 x 1136 with fifteen visitors,
# headless and in a window on the Xvfb it starts),
# and the native game, whose script driver writes the save the page's field
# is measured with.
(cd ../.. && cmake --preset release >/dev/null &&
  cmake --build --preset release --target broody bench_field_frame -j "${JOBS:-$(nproc)}" >/dev/null)
../../build/release/bench/bench_field_frame --benchmark_filter='BM_RealFieldFrame/width:640/height:1136/' \
  --benchmark_format=json --benchmark_out=../../build/web/native-field-frame.json >/dev/null
export BROODY_NATIVE=../../build/release/apps/broody/broody
export BROODY_NATIVE_FRAME=../../build/web/native-field-frame.json

export PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node --test game.test.mjs
node --test lighthouse.test.mjs
