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

export PUPPETEER_SKIP_DOWNLOAD=1
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
node --test game.test.mjs
node --test lighthouse.test.mjs
