# The front door: every target installs what is missing, configures and builds.
JOBS ?= $(shell nproc)
# The package `make run` starts on (an id or a folder); empty: the sample.
CONTENT ?=
# Times game speed of `make watch`: 1, 2, 4 or 8.
SPEED ?= 4
FUZZ_SECONDS ?= 5
# Seconds per target and targets at once of `make fuzz-run`, the targets
# built (and removed after their run) at a time, and the targets to run
# (all when empty).
FUZZ_RUN_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_BATCH ?= $(FUZZ_JOBS)
FUZZ_TARGETS ?=
# The clang check, which `make test` runs too.
CLANG_CHECK = python3 scripts/clang_check.py --werror -j $(JOBS)
# Where `make install` puts the program (DESTDIR= stages it below a folder).
PREFIX ?= /usr/local

.PHONY: all deps player-deps build-default run install test format clang-check plain-check clang cross-test bench bench-smoke bot-match bot-ladder outpost-matches frontier-matches watch asan-test fuzz-smoke fuzz-run build-time clean

all: build-default

# Every package: what a player needs and what the tests, benchmarks and
# developer tools need besides.
deps:
	@scripts/install-deps.sh

# Only what building and running the program needs.
player-deps:
	@scripts/install-deps.sh --player

build/default/build.ninja: CMakeLists.txt CMakePresets.json | player-deps
	cmake --preset default

# Everything. A build configured by `make run` before the developer's
# packages were there has no tests yet: it is configured again first.
build-default: deps build/default/build.ninja
	@[ -f build/default/tests/CTestTestfile.cmake ] || cmake --preset default
	cmake --build --preset default -j $(JOBS)

# The program and what it loads (its shaders, the sample font), not the
# tests and benchmarks.
run: player-deps build/default/build.ninja
	cmake --build --preset default -j $(JOBS) --target veltor
	scripts/copy-sample-font.sh
	build/default/veltor RetailSetup=off $(if $(CONTENT),Content=$(CONTENT))

# Both programs, the shaders and the shipped content into PREFIX (bin/,
# share/veltor/, the desktop entry and icon); cpack -G DEB in build/default
# makes a Debian package of the same files.
install: player-deps build/default/build.ninja
	cmake --build --preset default -j $(JOBS) --target veltor veltor-utility
	cmake --install build/default --prefix $(PREFIX) --strip

# The cross-build test compares with the clang build when there is one, so
# an existing clang build's trace program is brought up to date first (a
# fresh clone has none: the test is skipped, and `make cross-test` runs it).
# The clang check (see clang-check) runs beside the tests, at a lower
# priority, into build/clang-check.log, printed when both have ended: the
# tests keep 7.4 of 8 cores busy on average, and the check takes what they
# leave (460 s for both on 8 cores, against 507 s one after the other).
test: build-default
	@if [ -f build/clang/build.ninja ]; then cmake --build --preset clang -j $(JOBS) --target veltor-match-trace; fi
	@nice -n 10 $(CLANG_CHECK) > build/clang-check.log 2>&1 & check=$$!; \
	ctest --preset default -j $(JOBS); tests=$$?; \
	wait $$check; checked=$$?; cat build/clang-check.log; \
	test $$tests -eq 0 -a $$checked -eq 0

# Every C++ file the project owns into the format of .clang-format, in
# place; the Format test of `make test` fails on a file that is not in it.
format: deps
	python3 scripts/format.py --fix -j $(JOBS)

# Every translation unit (the unity batches of the modules, tests and
# benchmarks, and the fuzz targets) through clang's front end too, so that
# the tree keeps compiling with both compilers, and without a warning; only
# what changed is checked again (scripts/clang_check.py).
clang-check: deps
	$(CLANG_CHECK)

# Every source alone through g++'s front end, without unity batches or
# precompiled headers: each source includes what it uses (build/plain-check).
plain-check: deps
	python3 scripts/clang_check.py --plain -j $(JOBS)

# The whole tree built with clang (build/clang).
build/clang/build.ninja: CMakeLists.txt CMakePresets.json | deps
	cmake --preset clang

clang: deps build/clang/build.ninja
	cmake --build --preset clang -j $(JOBS)

# The whole clang build (every library, program, test and benchmark must
# link), then the bot match in the g++ and the clang build: the same hashes
# and commands for every seed, and each build plays the other's recordings.
cross-test: clang build/default/build.ninja
	cmake --build --preset default -j $(JOBS) --target veltor-match-trace
	ctest --preset default -L cross --verbose

bench: build-default
	build/default/bench/veltor-bench

# Every benchmark once at the shortest time, in the registered order and in
# reverse, each order in one process: any failure, or a case that passes in
# one order only, fails it (a few minutes; `make test` runs a faster part).
bench-smoke: build-default
	python3 scripts/bench_smoke.py build/default/bench/veltor-bench

# Two bots play a match on the sample map, headless and stepped, with the
# default seeds; the replay goes to build/bot-match.vreplay.
bot-match: build-default
	build/default/veltor BotMatch=local Content=content/sample Replay=build/bot-match.vreplay Overwrite=on

# The sample's three computer strengths against each other, headless, over
# the game seeds 1 to 20 on Duel with either one in the first seat.
bot-ladder: build-default
	python3 scripts/bot_ladder.py build/default/veltor easy:skirmish skirmish:hard easy:hard

# A package's bots on each of its maps over the game seeds 1 to 20, each
# faction in either seat: every match must end by a decision. REQUIRE:
# activity kinds each faction must show (e.g. REQUIRE=unload,launch).
PACKAGE_MATCHES = python3 scripts/package_matches.py build/default/veltor $(if $(REQUIRE),--require $(REQUIRE)) --content

outpost-matches: build-default
	$(PACKAGE_MATCHES) content/outpost

frontier-matches: build-default
	$(PACKAGE_MATCHES) content/frontier

# The same match in the window (it needs a display), SPEED times game speed.
watch: build-default
	scripts/copy-sample-font.sh
	build/default/veltor BotMatch=local Watch=on Content=content/sample Speed=$(SPEED)

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

# Every sanitizer finding stops the run and keeps the input; the build check
# first proves that undefined behaviour does.
FUZZ_ENV = UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=halt_on_error=1:detect_leaks=1

fuzz-smoke: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	ctest --test-dir build/fuzz --output-on-failure
	@set -e; found=0; \
	for f in build/fuzz/fuzz/fuzz-*; do \
	  [ -x "$$f" ] || continue; found=1; \
	  name=$$(basename $$f | sed 's/^fuzz-//'); \
	  out=build/fuzz/corpus/$$name; mkdir -p "$$out"; \
	  dict=; [ -f "$$f.dict" ] && dict="-dict=$$f.dict"; \
	  seeds=; [ -d fuzz/corpus/$$name ] && seeds=fuzz/corpus/$$name; \
	  echo "== $$f"; \
	  $(FUZZ_ENV) "$$f" -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/ $$dict "$$out" $$seeds; \
	done; \
	[ $$found = 1 ] || echo "no fuzz targets yet"

# Every target (or FUZZ_TARGETS) for FUZZ_RUN_SECONDS, FUZZ_JOBS at once,
# with the options of a full run (2 GB, 10 s per input, sanitizers fatal,
# leaks on, dictionary and seeds): one line per target, the totals, the
# slowest targets and the peak size of build/fuzz; the inputs that stop one
# go to build/fuzz/findings/. A linked target is a few hundred megabytes, so
# they are built FUZZ_BATCH at a time and removed after their run: the disk
# holds the libraries and one batch (scripts/fuzz_run.py).
fuzz-run: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS) --target check-undefined-stops
	ctest --test-dir build/fuzz --output-on-failure
	python3 scripts/fuzz_run.py --seconds $(FUZZ_RUN_SECONDS) --jobs $(FUZZ_JOBS) --batch $(FUZZ_BATCH) \
	  --build-jobs $(JOBS) $(FUZZ_TARGETS)

# A build from scratch of the committed tree in a temporary folder, without
# the compiler cache, then the tests: wall time, summed job time and the
# longest jobs (scripts/build-time.py --help for more).
build-time: deps
	scripts/build-time.py --jobs $(JOBS) --test

clean:
	rm -rf build
