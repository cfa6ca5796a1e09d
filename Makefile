# DISCARIA: `make run` builds and starts the catalogue on a demo directory;
# `make test` builds and runs every test, in a normal build and in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer.
JOBS ?= 2
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz

.PHONY: all deps configure build programs build-asan test test-normal test-asan run bench clean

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

# The demo catalogue lives in demo/, outside the build directories, so that
# `make clean` never takes the albums typed into it.
DEMO := demo

run: programs
	@scripts/prepare-demo.sh $(BUILD) $(DEMO)
	cd $(DEMO) && ../$(BUILD)/shell/audio

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDISCARIA_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target store_bench report_bench
	@scripts/run-bench.sh build-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench
