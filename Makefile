# The two commands a player or packager needs: `make run` and `make test`. Both install what is
# missing, configure and build; `run` then starts the game from its staged folder build/game/.
BUILD ?= build
JOBS  ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)

.PHONY: all setup configure build run test test-sanitized bench content format install package test-package \
        web serve-web test-web bench-web windows test-windows windows-package bench-windows

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DLAPINOR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/game && ./lapinor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every test again, the game and the tests built with AddressSanitizer and UndefinedBehaviorSanitizer
# in a folder of their own. Leaks inside system libraries are suppressed by the committed list;
# the game's own leaks, bad reads and writes, and undefined behaviour fail the test they occur in.
SANITIZED_BUILD ?= build-asan
SANITIZER_ENV := \
  ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/leaks.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Optimised as the sanitizers advise (-O1), and with line tables only (-g1): enough to name every
# frame of a report, in a third less of the compiler's time than full debugging information.
test-sanitized: setup
	cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPINOR_WERROR=$(WERROR) \
	  -DLAPINOR_SANITIZE=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
	cmake --build $(SANITIZED_BUILD) -j $(JOBS)
	cd $(SANITIZED_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	cd $(BUILD)/game && bash $(CURDIR)/tests/e2e/virtual_display.sh ../bench/lapinor_bench
	cd $(BUILD)/game && for run in 1 2 3 4 5 6 7; do \
	  bash $(CURDIR)/tests/e2e/virtual_display.sh ../bench/lapinor_startup_bench 2>&1 | grep '^Start'; done | \
	  tee /dev/stderr | awk '{ print $$2 }' | sort -n | awk '{ wall[NR] = $$1 } END { m = wall[int((NR + 1) / 2)]; \
	  printf "start to first frame: median %.1f ms of %d runs   target <= 60 ms   %s\n", m, NR, m <= 60 ? "within" : "OVER" }'
	bash bench/memory.sh $(BUILD)/game $(BUILD)/bench/lapinor_empty_window
	bash bench/cpu_share.sh $(BUILD)/game
	cd $(BUILD)/game && ../bench/lapinor_soak_bench

# The game installed under PREFIX (/usr/local unless told): executable, content, desktop entry,
# icons, catalogue data and manual page. DESTDIR stages it elsewhere, as packagers do.
PREFIX ?= /usr/local

install: build
	cmake -S . -B $(BUILD) -DLAPINOR_INSTALL_BINDIR=bin >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in build-package/package/, built in a folder of its own with the tests and
# benchmarks off, as packagers build it: only the game and its content are compiled. Its
# dependencies are read off the libraries the game links; as Debian's games, the executable goes
# to /usr/games.
PACKAGE_BUILD ?= build-package

package: setup
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DLAPINOR_WERROR=$(WERROR) \
	  -DBUILD_TESTING=OFF -DLAPINOR_INSTALL_BINDIR=games
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

# The package checked with lintian, installed on this machine with apt, started the way the
# desktop menu starts it, and removed again. Changes this machine's /usr; CI runs it.
test-package: package
	bash tests/package/deb_install.sh $(PACKAGE_BUILD)/package

# The scripted session's hashes of every frame and of the sound, written anew into the golden
# test's fixture: only for a change the player is meant to see or hear, the diff reviewed.
.PHONY: golden
golden: build
	$(BUILD)/tests/golden/lapinor_golden_session $(BUILD)/game >tests/golden/session.txt

# Regenerates every picture, tile, sound and text the game ships into build/game/.
content: configure
	cmake --build $(BUILD) --target content

# Each loader's libFuzzer harness for FUZZ_SECONDS, built with clang in build-fuzz/; stops with the
# failing input kept when one of them finds a crash, a leak, a timeout or a broken property.
FUZZ_SECONDS ?= 300

.PHONY: fuzz
fuzz:
	bash fuzz/run.sh $(FUZZ_SECONDS)

format:
	find src tests bench tools fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

# The game as a web page, built with emscripten into $(WEB_BUILD)/site: static files for any web
# server. Its content (pictures, sounds, the glyph atlas) comes from the desktop build.
WEB_BUILD ?= build-web
WEB_PORT ?= 8601
EMSCRIPTEN_ENV := NODE_PATH=/usr/share/nodejs

web: build
	bash scripts/setup.sh web
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEB_BUILD) -DLAPINOR_CONTENT_BUILD=$(CURDIR)/$(BUILD) \
	  -DLAPINOR_WERROR=$(WERROR) >/dev/null
	$(EMSCRIPTEN_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)

# Serves the page on this machine for a player to open.
serve-web: web
	node web/serve.mjs $(WEB_BUILD)/site $(WEB_PORT)

# The page's tests: the game's platform-independent tests compiled to WebAssembly and run under
# node, then the page itself in Debian's headless Chromium, driven by puppeteer-core (pinned in
# tests/web/package-lock.json).
test-web: web
	cd $(WEB_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	node tests/web/run.mjs $(WEB_BUILD)/site $(BUILD)

# What the page costs: painting frames as WebAssembly under node against the desktop build (the
# same benchmark), then the first frame, the transfer size and the tab's memory in Chromium.
bench-web: web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	bash bench/web/paint_ratio.sh $(BUILD)/bench/portable/lapinor_paint_bench \
	  $(WEB_BUILD)/bench/portable/lapinor_paint_bench.js 5
	node bench/web/page_bench.mjs $(WEB_BUILD)/site 7

# The game for Windows, cross-compiled with mingw-w64 into $(WINDOWS_BUILD)/game: lapinor.exe with
# its content beside it, taken from the desktop build. Its tests run under wine in a prefix of the
# build's own, even while they are listed at the build.
WINDOWS_BUILD ?= build-windows
WINE_ENV := LAPINOR_WINEPREFIX=$(CURDIR)/$(WINDOWS_BUILD)/wine
WINE_RUN := $(CURDIR)/tools/windows/wine-run.sh

windows: build
	bash scripts/setup.sh windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/windows-toolchain.cmake \
	  -DLAPINOR_CONTENT_BUILD=$(CURDIR)/$(BUILD) -DLAPINOR_WERROR=$(WERROR) >/dev/null
	$(WINE_ENV) cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows build's tests under wine, in a wine prefix made anew for the run and a wine server
# kept for its length; the setup and the zip are made first, for the setup's own test. A program
# that waits on wine for ever fails after five minutes rather than holding the run up.
test-windows: windows-package
	$(WINE_ENV) $(WINE_RUN) --stop
	rm -rf $(WINDOWS_BUILD)/wine
	cd $(WINDOWS_BUILD) && $(WINE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 300; status=$$?; \
	  $(WINE_ENV) $(WINE_RUN) --stop; exit $$status

# What a Windows player downloads: Lapinor-1.6b-setup.exe (an installer for one player, no
# administrator needed) and Lapinor-1.6b-win64.zip (unpack and play), in $(WINDOWS_BUILD)/package.
windows-package: windows
	$(WINE_ENV) cmake --build $(WINDOWS_BUILD) --target windows_package

# What the Windows game costs: painting frames under wine against the desktop build (the same
# benchmark), the sizes a player downloads, and start to first frame under wine against the
# native game.
bench-windows: windows-package
	$(WINE_ENV) bash bench/web/paint_ratio.sh $(BUILD)/bench/portable/lapinor_paint_bench \
	  $(WINDOWS_BUILD)/bench/portable/lapinor_paint_bench.exe 5
	@for file in $(WINDOWS_BUILD)/game/lapinor.exe $(WINDOWS_BUILD)/package/Lapinor-*; do \
	  printf '%-60s %6d KiB\n' "$$file" $$(( $$(stat -c %s "$$file") / 1024 )); done
	$(WINE_ENV) bash bench/windows/start_ratio.sh $(BUILD)/game $(WINDOWS_BUILD)/game 5
	$(WINE_ENV) $(WINE_RUN) --stop
