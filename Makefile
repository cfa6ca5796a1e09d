# DISCARIA: `make run` builds the programs and starts the catalogue on a demo
# directory; `make install` puts the programs, the title picture and the
# manual pages under PREFIX; `make test` builds and runs every test, in a
# normal build and in a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs every fuzz target a few seconds from its kept corpus; `make fuzz`
# runs each fuzz target FUZZ_SECONDS (default 600) and merges what it finds
# into the kept corpus.
# Each target installs only the packages it needs (scripts/install-deps.sh).
JOBS ?= 2
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
DEB_BUILD := build-deb
PREFIX ?= /usr/local

.PHONY: all deps-run deps-test configure configure-tests build programs build-asan \
        format-check test test-normal test-asan fuzz torture run install uninstall deb bench clean

all: programs

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

# The programs alone need no test toolchain; a build directory that has the
# tests on keeps them.
configure: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-tests: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDISCARIA_TESTS=ON >/dev/null

programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

build: configure-tests
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps-test
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DDISCARIA_TESTS=ON -DDISCARIA_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-normal: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# Every C++ source formatted as .clang-format says; the message names the
# files and the command that formats them.
format-check: deps-test
	@scripts/check-format.sh

test: format-check test-normal test-asan
	@scripts/run-fuzz.sh $(FUZZ_BUILD)

fuzz: deps-test
	@scripts/run-fuzz.sh --grow $(FUZZ_BUILD)

# The long kill test: audio killed TORTURE_KILLS times at random moments of a
# session on a catalogue of TORTURE_PRELOAD albums (make test kills it five
# times on a new one).
TORTURE_KILLS ?= 50
TORTURE_PRELOAD ?= 2000
torture: configure-tests
	cmake --build $(BUILD) -j $(JOBS) --target audio discaria-check discaria-load discprep-defaults \
	  title_screen catalogue_list
	DISCARIA_BIN=$(CURDIR)/$(BUILD) KILL_COUNT=$(TORTURE_KILLS) KILL_PRELOAD=$(TORTURE_PRELOAD) bash tests/e2e/audio_kill_e2e.sh

# The demo catalogue lives in demo/, outside the build directories, so that
# `make clean` never takes the albums typed into it.
DEMO := demo

run: programs
	@scripts/prepare-demo.sh $(BUILD) $(DEMO)
	cd $(DEMO) && ../$(BUILD)/shell/audio

# After `make`, `sudo make install` only builds what is out of date: the build
# directory is configured again only when it has never been.
install:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(MAKE) --no-print-directory configure
	cmake --build $(BUILD) -j $(JOBS) --target programs
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" scripts/uninstall.sh $(BUILD)

# A Debian package of a release build, installing under /usr.
deb:
	@scripts/install-deps.sh deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(DEB_BUILD) -j $(JOBS) --target programs
	cd $(DEB_BUILD) && cpack
	@ls $(DEB_BUILD)/*.deb

bench: deps-test
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DDISCARIA_BENCH=ON >/dev/null
	cmake --build build-bench -j $(JOBS) --target store_bench bulk_bench catalog_bench report_bench
	@scripts/run-bench.sh build-bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(DEB_BUILD) build-bench
