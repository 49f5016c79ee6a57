# Front door for building, testing and playing Lexidrop. CI runs `make test` on a fresh clone.
SHELL := /bin/bash
.SHELLFLAGS := -euo pipefail -c

JOBS := $(shell nproc 2>/dev/null || echo 2)
BUILD_DIR := build
ASAN_DIR := build-asan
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
.PHONY: deps build test play bench shots balance clean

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

# Screenshots of three levels and sheets of every picture, for a look by eye.
shots: build
	tools/screenshots/take.sh out/shots

# The self-playing player's balance run of the shipped world: the table on the terminal, the
# figures (CSV, JSON) and plots in out/balance; fails when a level misses its targets.
balance: build
	$(BUILD_DIR)/lexidrop --selfplay --world assets/world.json --plays 100 --jobs $(JOBS) --report out/balance --check

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
