# DISCARIA: `make run` builds and starts the catalogue on a demo directory;
# `make test` builds and runs every test, in a normal build and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, then runs every fuzz
# target a few seconds from its kept corpus; `make fuzz` runs each fuzz target
# FUZZ_SECONDS (default 600) and merges what it finds into the kept corpus.
JOBS ?= 2
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz

.PHONY: all deps configure build programs build-asan test test-normal test-asan fuzz run bench clean

all: build

deps:
	@scripts/install-deps.sh

PROGRAMS := audio discprep discprep-defaults discaria-load title_screen

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDISCARIA_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

test: test-normal test-asan
	@scripts/run-fuzz.sh $(FUZZ_BUILD)

fuzz: deps
	@scripts/run-fuzz.sh --grow $(FUZZ_BUILD)

run: programs
	@scripts/prepare-demo.sh $(BUILD)
	cd $(BUILD)/demo && ../shell/audio

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDISCARIA_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target store_bench
	@scripts/run-bench.sh build-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
