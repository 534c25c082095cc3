# The two commands a newcomer needs: `make run` and `make test`.
BUILD ?= build
JOBS ?= 2
FUZZ_BUILD ?= build-fuzz
SANITIZE_BUILD ?= build-sanitize
FUZZ_SECONDS ?= 5
# Set FUZZ_RUNS (for example 10000000) for the long run: that many inputs per target.
FUZZ_RUNS ?=
# `make install PREFIX=/usr DESTDIR=/tmp/root` stages an install.
PREFIX ?= /usr/local
DESTDIR ?=
FUZZ_TARGETS := package collection level mesh tga replay savedata records packinfo packsettings config jpeg lists console notation sound editor commandline catalogue

.PHONY: all deps configure build run test ctest sanitize fuzz bench screenshots install deb clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUG_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@cd $(BUILD)/game && ./ugrak

# The unit tests, the same tests under the sanitizers, then a short run of every fuzz target.
test: ctest
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory fuzz

ctest: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The tests built with AddressSanitizer and UndefinedBehaviorSanitizer (GCC), in their own
# folder. The two real-program checks stay out: they drive the real window and sound.
# Leaks inside system libraries are listed, with the reason, in scripts/lsan.supp.
sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUG_SANITIZE=ON -DUG_WERROR=ON \
	  -DUG_PAR_CACHE=$(CURDIR)/$(BUILD)/par-cache >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) -E real_

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS.
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DUG_FUZZ=ON -DUG_WERROR=ON >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@FUZZ_RUNS=$(FUZZ_RUNS) scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

install: build
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package (debhelper), built in a copy of the sources; the .deb lands in dist/deb/.
deb:
	@scripts/install-deps deb
	@scripts/make-deb dist/deb

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# Pictures of every screen at both sizes in docs/screens/ (Xvfb, openbox, xdotool, ImageMagick).
# The picture tour in Russian at both sizes, then in each other language at 1024 x 768.
screenshots: build
	@scripts/screenshots $(BUILD)/game docs/screens
	@for lang in en de fr es uk; do \
	  SIZES=1024x768 TOUR_LANGUAGE=$$lang scripts/screenshots $(BUILD)/game docs/screens/$$lang || exit 1; \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD) $(SANITIZE_BUILD)
