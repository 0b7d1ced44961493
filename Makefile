# A thin layer over the CMake presets. Quick start: `make demo`, `make test`.
# `make demo DEMO=all` lists every example's input and answer.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null)

.PHONY: demo test release-test clang-test debug debug-test sanitize-test portable-test stress \
	soak bench fuzz fuzz-ci format format-check clean

demo:
	@scripts/deps.sh build test
	cmake --preset release
	cmake --build --preset release --target programs -j $(JOBS)
	@scripts/demo.sh build/release/bin $(DEMO)

# The whole suite under one preset: release (gcc, `make test`), clang, debug
# (assertions on, unoptimised), sanitize (address and undefined-behaviour
# sanitizers, assertions on) or libcxx (clang with libc++ and its assertions;
# the RapidCheck properties left out, as RapidCheck is packaged for
# libstdc++ only).
test: release-test
release-test clang-test debug-test sanitize-test libcxx-test: %-test:
	@scripts/deps.sh build $(if $(filter libcxx,$*),libcxx,test) $(if $(filter clang,$*),clang)
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $* -j $(JOBS)

# The programs and the tests of the debug preset, built only.
debug:
	@scripts/deps.sh build test
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# Each program compiled from its one source with a compiler's plain flags
# (g++ and clang++ -O2, nothing of the project's own) and run on its
# examples; every program source compiled and linked for Windows (MinGW).
portable-test:
	@scripts/deps.sh build portable
	scripts/portable.sh

# A longer agreement run of every task than the one `make test` does.
stress:
	@scripts/deps.sh build test
	cmake --preset release
	cmake --build --preset release --target stress -j $(JOBS)
	build/release/bin/stress seqcount --runs 20000 --size 20
	build/release/bin/stress textpos --runs 20000 --size 200
	build/release/bin/stress nearest --runs 20000 --size 200

# The same agreement runs on every core until each task has passed
# SOAK_CASES cases, with each task's cases per second (minutes, not CI).
SOAK_CASES ?= 1000000
soak:
	@scripts/deps.sh build test
	cmake --preset release
	cmake --build --preset release --target stress -j $(JOBS)
	python3 scripts/soak.py --bin build/release/bin --cases $(SOAK_CASES)

# Each fast program against its peers on large seeded inputs (a few minutes;
# not part of CI): prints the table, writes bench/results.md and the chart
# bench/scaling.png, then runs the in-process micro-benchmarks. The inputs and
# the outputs go to build/bench/work.
BENCH_RUNS ?= 5
bench:
	@scripts/deps.sh build bench
	cmake --preset bench
	cmake --build --preset bench --target programs gen check peers -j $(JOBS)
	python3 bench/run.py --bin build/bench/bin --work build/bench/work --runs $(BENCH_RUNS)
	build/bench/bin/micro

# Coverage-guided fuzzing (clang, libFuzzer, address and undefined-behaviour
# sanitizers): every target for FUZZ_SECONDS each, or only FUZZ_TARGETS.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz:
	@scripts/deps.sh build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The short version for CI: each target from its seed corpus alone.
FUZZ_CI_SECONDS ?= 20
fuzz-ci:
	@scripts/deps.sh build fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	scripts/fuzz.sh --ci $(FUZZ_CI_SECONDS)

format:
	@scripts/deps.sh format
	clang-format -i $(SOURCES)

format-check:
	@scripts/deps.sh format
	clang-format --dry-run -Werror $(SOURCES)

clean:
	rm -rf build

# At a judge. `bundle` writes one-file sources of the programs and of the
# packages' validators to build/bundle; `bundle-check` builds each with the
# judges' compile lines (and MinGW, run under wine) and runs every example
# through it. `package` writes a problem package per task to build/package
# (PACKAGE_SIZE=small: build/package-small, the same cases at small sizes);
# `package-check` runs every submission on every case as a judge does and
# prints the verdicts.
.PHONY: bundle bundle-check package package-check
BUNDLES = seqcount=seqcount/seqcount.cpp seqcount-slow=seqcount/seqcount_slow.cpp \
  textpos=textpos/textpos.cpp textpos-slow=textpos/textpos_slow.cpp \
  nearest=nearest/nearest.cpp nearest-slow=nearest/nearest_slow.cpp \
  seqcount-input-validator=judge/seqcount/input_validator.cpp \
  textpos-input-validator=judge/textpos/input_validator.cpp \
  nearest-input-validator=judge/nearest/input_validator.cpp \
  nearest-output-validator=judge/nearest/output_validator.cpp
PACKAGE_SIZE ?= full
PACKAGE_DIR = build/package$(if $(filter small,$(PACKAGE_SIZE)),-small)

bundle:
	@scripts/deps.sh judge
	rm -rf build/bundle
	python3 judge/bundle.py build/bundle $(BUNDLES)

bundle-check: bundle
	python3 judge/bundle_check.py build/bundle --mingw --jobs $(JOBS)

package: bundle
	@scripts/deps.sh build test judge
	cmake --preset release
	cmake --build --preset release --target programs gen draw -j $(JOBS)
	python3 judge/package.py --bin build/release/bin --bundles build/bundle \
	  --out $(PACKAGE_DIR) --size $(PACKAGE_SIZE)

package-check: package
	python3 judge/package_check.py $(PACKAGE_DIR) --jobs $(JOBS)

# make bench also times each fast program's one-file source built as a judge
# builds it (the peer TASK-judge) against the release build.
bench: bench-judge-builds
.PHONY: bench-judge-builds
bench-judge-builds:
	@scripts/deps.sh build judge
	python3 judge/bundle.py build/bench/bundle seqcount=seqcount/seqcount.cpp \
	  textpos=textpos/textpos.cpp nearest=nearest/nearest.cpp
	mkdir -p build/bench/bin
	for p in seqcount textpos nearest; do \
	  g++ -O2 -std=gnu++23 -static -o build/bench/bin/$$p-judge build/bench/bundle/$$p.cpp || exit 1; \
	done
