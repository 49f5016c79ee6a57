# Front door for building, testing and playing Lexidrop. CI runs `make test` on a fresh clone.
SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c

JOBS := $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := build
ASAN_DIR := build-asan
FUZZ_DIR := build-fuzz
# `make fuzz`: seconds each fuzzer runs, and which ones (all by default).
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
FUZZ_CXX := $(shell command -v clang++-14 2>/dev/null || command -v clang++ 2>/dev/null || echo clang++-14)
SELFCHECK := assets/scripts/selfcheck.txt

# Tests never need a screen or a sound card; a failing sanitizer check stops the test at once.
TEST_ENV := SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
SANITIZER_ENV := ASAN_OPTIONS=abort_on_error=1:halt_on_error=1:detect_leaks=1 \
                 UBSAN_OPTIONS=abort_on_error=1:halt_on_error=1:print_stacktrace=1
# A hung test must not eat the whole CI budget.
CTEST := ctest --output-on-failure --timeout 600 -j$(JOBS)

# The inner make that cmake --build runs gets its own -j; the outer jobserver would only
# fight it.
CMAKE_BUILD := env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL cmake --build

.DEFAULT_GOAL := build
# `make kill-test`: how many SIGKILLs; `make soak`: how many levels, under ASan/UBSan.
KILLS ?= 1000
SOAK_LEVELS ?= 10000
.PHONY: deps build test play bench shots perf balance fuzz kill-test soak format format-check clean web serve web-test

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLEXIDROP_BENCHMARKS=ON
	$(CMAKE_BUILD) $(BUILD_DIR) -j$(JOBS)

test: build
	cd $(BUILD_DIR) && $(TEST_ENV) $(CTEST)
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DLEXIDROP_SANITIZE=ON -DLEXIDROP_BENCHMARKS=OFF
	$(CMAKE_BUILD) $(ASAN_DIR) -j$(JOBS)
	cd $(ASAN_DIR) && $(TEST_ENV) $(SANITIZER_ENV) $(CTEST)

play: build
	@if [ ! -x $(BUILD_DIR)/lexidrop ]; then \
	  echo "make play: $(BUILD_DIR)/lexidrop was not built (is app/main.cpp there and the game libraries complete?)" >&2; \
	  exit 1; \
	fi
	@if [ -n "$${DISPLAY:-}" ]; then \
	  $(BUILD_DIR)/lexidrop; \
	else \
	  if [ ! -f $(SELFCHECK) ]; then echo "make play: no DISPLAY and no $(SELFCHECK) to run headless" >&2; exit 1; fi; \
	  echo "make play: no DISPLAY, running $(SELFCHECK) headless on a fresh save (yours is left alone)"; \
	  SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
	    demo=$$(mktemp -d); \
	    $(BUILD_DIR)/lexidrop --headless --data-dir "$$demo" --script $(SELFCHECK); rc=$$?; rm -rf "$$demo"; exit $$rc; \
	fi

bench: build
	@found=0; \
	for b in $$(find $(BUILD_DIR)/bench -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print 2>/dev/null | sort); do \
	  found=1; echo "== $$b"; $(TEST_ENV) "$$b"; \
	done; \
	if [ $$found -eq 0 ]; then echo "make bench: no benchmark programs in $(BUILD_DIR)/bench"; fi

# Every parser of outside input under libFuzzer (clang, with ASan and UBSan) for FUZZ_SECONDS
# each; a crash input lands in tests/fuzz/crashes/TARGET, which `make test` replays.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) \
	  -DLEXIDROP_FUZZ=ON -DLEXIDROP_BENCHMARKS=OFF
	$(CMAKE_BUILD) $(FUZZ_DIR) --target fuzzers -j$(JOBS)
	tests/fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The real game killed at random moments while it buys, claims and banks; every kill must
# leave a save that opens, passes SQLite's integrity check and holds no half-made change.
kill-test: build
	python3 tools/kill-test/kill_test.py --bin $(BUILD_DIR)/lexidrop --kills $(KILLS)

# Thousands of levels played under ASan/UBSan, the board and the balances checked after each.
soak: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DLEXIDROP_SANITIZE=ON -DLEXIDROP_BENCHMARKS=OFF
	$(CMAKE_BUILD) $(ASAN_DIR) --target lexidrop -j$(JOBS)
	$(TEST_ENV) $(SANITIZER_ENV) python3 tools/soak/soak.py --bin $(ASAN_DIR)/lexidrop --levels $(SOAK_LEVELS)

# Screenshots of three levels and sheets of every picture, for a look by eye.
shots: build
	tools/screenshots/take.sh out/shots

# Start-up, idle and busy CPU, memory and frames presented, in a window under Xvfb with the
# pure software renderer, as a table against their goals (tools/perf/perf.sh).
perf: build
	tools/perf/perf.sh out/perf

# The self-playing player's balance run of the shipped world: the table on the terminal, the
# figures (CSV, JSON) and plots in out/balance; fails when a level misses its targets.
balance: build
	$(BUILD_DIR)/lexidrop --selfplay --world assets/world.json --plays 100 --jobs $(JOBS) --report out/balance --check

# The code's style is .clang-format: `format` rewrites the tracked sources to it, `format-check`
# lists what does not follow it and fails.
SOURCES = git ls-files -- '*.cpp' '*.h'

format: deps
	$(SOURCES) | xargs clang-format -i

format-check: deps
	$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR) $(WEB_DIR)

# ---- The browser build (web/README.md) -------------------------------------------------
# Its libraries come from Debian's source packages and stay in $(WEB_DIR)/web-deps, so only the
# first build pays for them. Debian's emscripten runs its optimizer with Debian's acorn module.
WEB_DIR := build-web
WEB_ENV := NODE_PATH=/usr/share/nodejs

web:
	@scripts/install-deps --web
	scripts/build-web-deps $(WEB_DIR) $(JOBS)
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DLEXIDROP_WEB_DEPS=$(CURDIR)/$(WEB_DIR)/web-deps/prefix >$(WEB_DIR)/configure.log || \
	  { cat $(WEB_DIR)/configure.log; exit 1; }
	$(WEB_ENV) $(CMAKE_BUILD) $(WEB_DIR) -j$(JOBS)

# The page on this machine only; the address to open is the one line it prints.
serve: web
	@python3 web/serve.py $(WEB_DIR)/page

# Plays the page in Debian's chromium, headless, with touch; screenshots in $(WEB_DIR)/web-test.
web-test: web
	node tests/web/play.mjs $(WEB_DIR)
