# Entry points a player or a developer would guess. Each one first makes sure the machine has
# what the build needs (scripts/setup.sh installs Debian packages when they are missing).
PRESET ?= release
BUILD := build/$(PRESET)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test bench fuzz clean

setup:
	@bash scripts/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/pilco $(ARGS)

test: build
	@cmake --build $(BUILD) -j $(JOBS) --target pilco_tests
	@cd $(BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
		ctest --output-on-failure -j $(JOBS) --timeout 300
	@$(BUILD)/pilco content check

bench: build
	@bash bench/run.sh $(BUILD)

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
