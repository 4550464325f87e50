# Broody: the two commands are `make run` (play) and `make test` (every test).
JOBS ?= $(shell nproc)
BROODY_RELEASE = build/release/apps/broody/broody

.PHONY: run test deps debug release asan tsan bench golden assets contact-sheet screens fuzz format soak \
  web web-serve test-web package test-package test-arm

deps:
	bash scripts/deps.sh

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# Plays in a window where there is a display, and the headless demo where there is none.
run: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BROODY_RELEASE); \
	else \
	  echo "run: no display found, playing the headless demo (screenshots in out/demo)"; \
	  $(BROODY_RELEASE) --headless --out out/demo; \
	fi

test: asan
	ctest --preset asan -j $(JOBS)

# The suite under ThreadSanitizer (build/tsan): the host's callbacks posted
# from other threads, the picture loader, sounds decoding in the background.
# Reports from SDL's and the JVM's own insides are suppressed
# (tests/tsan-suppressions.txt says why). Not part of `make test`.
tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

# The .deb in build/release: the game in /usr/bin, its assets in
# /usr/share/broody, the launcher, the icon, the AppStream metainfo (its
# screenshots are the headless demo's three, kept on the site) and the manual
# page; its dependencies come from dpkg-shlibdeps, plus the font package.
package: release
	cd build/release && cpack

# The .deb unpacked into a temporary root and played from there with the
# source and build trees hidden, its files validated and lintian run on it.
# Slow, so not part of `make test`.
test-package: release
	ctest --test-dir build/release -L package --output-on-failure

# Thirty days of game time in script runs killed at random moments, the save
# checked after every kill, and the first-hour tour killed before each call
# that changes a file, the save checked against the frame edges; their
# figures at the end. Not part of `make test`.
soak: release
	build/release/tests/soak/soak
	build/release/tests/soak/killpoints

bench: release
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

golden: release
	BROODY_GOLDEN_WRITE=1 build/release/tests/golden/golden_tests

# The Japanese texts go through the phrase segmenter first (BudouX, at the
# version tools/phrases/package-lock.json pins), which marks where their
# lines may end; the strings file the generator writes carries the marks.
assets:
	bash scripts/deps.sh assets
	cmake -S tools/assetgen -B build/assetgen -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/assetgen -j $(JOBS)
	npm ci --prefix tools/phrases --no-audit --no-fund --loglevel=error
	node tools/phrases/mark-phrases.mjs tools/assetgen/data/strings_ja.tsv build/assetgen/strings_ja_phrases.tsv
	build/assetgen/assetgen --out assets --icons packaging/icons
	# The 2x and 3x art as palette pictures: a third of the size, the same look.
	ls assets/2x/*.png assets/3x/*.png | xargs -P $(JOBS) -n 4 \
	  pngquant --quality 85-100 --speed 3 --skip-if-larger --force --ext .png
	bash tools/assetgen/sounds.sh assets/ogg

contact-sheet:
	cmake -S tools/assetgen -B build/assetgen -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build build/assetgen -j $(JOBS)
	build/assetgen/assetgen --contact-sheet out/contact_sheet.png --assets assets

# Every screen and state in both languages on three phone shapes, through
# the script driver, into out/screens with one index sheet per language.
screens: release
	bash tools/screens/screens.sh --broody $(BROODY_RELEASE) \
	  --sheet build/release/tools/screens/screen_sheet --out out/screens --jobs $(JOBS)

fuzz:
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i

# The browser build: out/web (index.html, broody.js, broody.wasm and the
# packs of assets: the title's, the rest at 1x, and the 2x and 3x art only
# when WEB_DENSITIES names them, as in `make web WEB_DENSITIES="2 3"`). The
# first build on a machine also builds the libraries it links from Debian's
# sources, kept in ${XDG_CACHE_HOME:-~/.cache}/broody-web.
WEB_DENSITIES ?=
web:
	bash scripts/deps.sh web
	JOBS=$(JOBS) WEB_DENSITIES="$(WEB_DENSITIES)" bash scripts/web/build.sh

# Serves out/web on http://127.0.0.1:$(WEB_PORT)/ (the save in IndexedDB
# needs an http origin, not a file), compressed with brotli or gzip. The
# page is built only when there is none yet; `make web` builds it again
# after a change.
WEB_PORT ?= 8080
web-serve:
	@[ -f out/web/index.html ] || $(MAKE) web
	@echo "web-serve: open http://127.0.0.1:$(WEB_PORT)/"
	/usr/bin/python3 scripts/web/serve.py --port $(WEB_PORT) --directory out/web

# The browser build driven in Debian's headless Chromium, beside the native
# game's field frame (so the native libraries too).
test-web: web deps
	JOBS=$(JOBS) WEB_DENSITIES="$(WEB_DENSITIES)" bash tests/web/run.sh

# The core and its tests for a phone's processors: built for 64-bit ARM
# (arm64) and 32-bit ARM (armhf) with Debian's cross compilers and run under
# qemu-user, in build/arm64 and build/armhf.
test-arm: deps
	bash scripts/deps.sh arm
	JOBS=$(JOBS) bash scripts/arm/test.sh
