# Entry points a player or a developer would guess. Each one first makes sure the machine has
# what the build needs (scripts/setup.sh installs Debian packages when they are missing), then
# builds only what it needs: `run` and `install` the game, `test` the game and the tests.
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= $(HOME)/.local

.PHONY: setup configure build run test bench install fuzz clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pilco
	@$(BUILD)/pilco $(ARGS)

test: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pilco_tests
	@cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
		ctest --output-on-failure -j $(JOBS) --timeout 300
	@$(BUILD)/pilco content check

bench: build
	@bash bench/run.sh $(BUILD)

install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target pilco
	@cmake --install $(BUILD) --prefix "$(PREFIX)"

# Every fuzz target over the instrumented build, FUZZ_SECONDS each, FUZZ_JOBS at a time.
FUZZ_SECONDS ?= 30
FUZZ_JOBS ?= 1
fuzz:
	@bash scripts/setup.sh fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build build/fuzz -j $(JOBS)
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) bash fuzz/run.sh build/fuzz

clean:
	rm -rf build
