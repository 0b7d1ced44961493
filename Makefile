# A thin layer over the CMake presets. `make help` prints the lines below
# marked #>, the one list of the targets.
#> usage: make TARGET [JOBS=N] [NAME=VALUE...]; the programs need a compiler,
#> CMake, Ninja and scdoc, the tests GoogleTest and RapidCheck as well
#>   demo                    build the programs, run them on the bundled examples
#>                           (DEMO=all: every example's input and answer)
#>   test                    build everything with gcc and run every test
#>   clang-test              the same suite built by clang
#>   libcxx-test             the suite on libc++, without its RapidCheck properties
#>   sanitize-test           the suite under the address and UB sanitizers
#>   debug, debug-test       the unoptimised build with assertions; and its tests
#>   stress, soak            long agreement runs of every task; soak on every core
#>   bench                   the programs against their peers, the judges' builds
#>                           against release, the tools against the programs (minutes)
#>   fuzz, fuzz-ci           the libFuzzer targets (FUZZ_SECONDS each); CI's run
#>   bundle, bundle-check    one-file sources for judges; built and run as there
#>   package, package-check  problem packages; every submission judged
#>   format, format-check    format the C++ and Python sources; or check and lint
#>   install, uninstall      the programs, tools and pages in DESTDIR and PREFIX
#>                           (/usr/local); remove what install put there
#>   deb, deb-check          the Debian package in build/programs/deb; check it
#>   new-task                NAME=TASK: a new task's skeleton, to fill in its rules
#>   new-task-check          a toy task's skeleton built, tested and packaged in a copy
#>   clean                   remove build/
#>   help                    this list
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h' 2>/dev/null)
PYTHON_SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.py' 2>/dev/null)
# A list of the task registry (tasks.json), read when a target uses it.
tasks = $(shell python3 scripts/tasks.py $(1))

# $(call build,PRESET,GROUPS,TARGETS): the packages of scripts/deps.sh's
# GROUPS, then the preset configured and TARGETS built (everything when none).
define build
@scripts/deps.sh $(2)
cmake --preset $(1)
cmake --build --preset $(1)$(if $(3), --target $(3)) -j $(JOBS)
endef

.PHONY: help demo test release-test clang-test debug debug-test sanitize-test libcxx-test \
	stress soak bench fuzz fuzz-ci format format-check clean

# demo, install and deb build preset programs: the release build without the
# tests, so that no test library is needed.
demo:
	$(call build,programs,build demo,programs)
	@scripts/demo.sh build/programs/bin $(DEMO)

help:
	@sed -n 's/^#> //p' $(firstword $(MAKEFILE_LIST))

# The whole suite under one preset: release (gcc, `make test`), clang, debug
# (assertions on, unoptimised), sanitize (address and undefined-behaviour
# sanitizers, assertions on) or libcxx (clang with libc++ and its assertions;
# the RapidCheck properties left out, as RapidCheck is packaged for
# libstdc++ only).
test: release-test
release-test clang-test debug-test sanitize-test libcxx-test: %-test:
	$(call build,$*,build $(if $(filter libcxx,$*),libcxx,test) $(if $(filter clang,$*),clang))
	ctest --preset $* -j $(JOBS)

# The programs and the tests of the debug preset, built only.
debug:
	$(call build,debug,build test)

# A longer agreement run of every task than the one `make test` does.
stress:
	$(call build,release,build test,contest-stress)
	python3 scripts/tasks.py stress | while read -r task runs size; do \
	  build/release/bin/contest-stress $$task --runs $$runs --size $$size || exit 1; \
	done

# The same agreement runs on every core until each task has passed
# SOAK_CASES cases, with each task's cases per second (minutes, not CI).
SOAK_CASES ?= 1000000
soak:
	$(call build,release,build test,contest-stress)
	python3 scripts/soak.py --bin build/release/bin --cases $(SOAK_CASES)

# Each fast program against its peers, its judges' builds and the problem
# tools on large seeded inputs (minutes; not part of CI), as ratios of runs
# side by side: prints the table, writes bench/results.md, the chart
# bench/scaling.png and the README's summary, then runs the in-process
# micro-benchmarks. The inputs and the outputs go to build/bench/work.
# Every run is pinned to processor BENCH_CPU, the last one by default
# (BENCH_CPU= runs unpinned). It also times the judges' builds and the
# earlier builds below (bench-judge-builds, bench-before).
BENCH_RUNS ?= 5
BENCH_CPU ?= $(shell echo $$(($$(nproc) - 1)))
bench: bench-judge-builds bench-before
	$(call build,bench,build bench,programs contest-gen contest-validate contest-check peers)
	python3 bench/run.py --bin build/bench/bin --work build/bench/work --runs $(BENCH_RUNS) \
	  $(if $(BENCH_CPU),--pin $(BENCH_CPU))
	build/bench/bin/micro

# Coverage-guided fuzzing (clang, libFuzzer, address and undefined-behaviour
# sanitizers): every target for FUZZ_SECONDS each, or only FUZZ_TARGETS.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
fuzz:
	$(call build,fuzz,build fuzz)
	scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The short version for CI: each target from its seed corpus alone.
FUZZ_CI_SECONDS ?= 20
fuzz-ci:
	$(call build,fuzz,build fuzz)
	scripts/fuzz.sh --ci $(FUZZ_CI_SECONDS)

# The C++ by clang-format (.clang-format), the Python by black and flake8
# (pyproject.toml, .flake8).
format:
	@scripts/deps.sh format
	clang-format -i $(SOURCES)
	black -q $(PYTHON_SOURCES)

format-check:
	@scripts/deps.sh format
	clang-format --dry-run -Werror $(SOURCES)
	black --check -q $(PYTHON_SOURCES)
	flake8 $(PYTHON_SOURCES)

clean:
	rm -rf build

# At a judge. `bundle` writes one-file sources of the programs, of the
# packages' validators and of the tools the 2025-09 packages carry
# (contest-gen for their generators/, contest-draw and tool-support for their
# visualizers, over the headers the release preset's configure step
# generates) to build/bundle; `bundle-check` builds each with the judges'
# compile lines (and MinGW, run under wine; the tools, which use POSIX
# calls MinGW lacks, with g++ and clang++ alone), runs every example through
# the programs, each task's generated inputs through its input validator and
# each drawn task's first sample through contest-draw. `package` writes a
# problem package per task in each format of judge/formats.py, each to its
# folder under build/: build/package in the legacy version and
# build/package-2025-09 in the 2025-09 version (PACKAGE_SIZE=small: each with
# -small, the same cases at small sizes); `bundle` and `package` keep what
# they make (build/bundle-cache.json, build/package-cache), so that a second
# run makes again only what changed; `package-check` runs every submission
# of each on every case as contest-judge does, JOBS cases at a time, and
# prints the verdicts, and with PACKAGE_SIZE=small also holds the cases the
# small packages make smaller, at their full size, to the input validators
# and the accepted programs' and wrong answers' time (judge/full_check.py).
.PHONY: bundle bundle-check package package-check
# Every program and package validator of tasks.json, NAME=SOURCE.
BUNDLES = $(call tasks,bundles)
TOOL_BUNDLES = contest-gen=tools/gen.cpp contest-draw=tools/draw.cpp tool-support=tools/task.cpp
PACKAGE_SIZE ?= full
# Each format's folder of packages, read when a target uses it.
PACKAGE_DIRS = $(addprefix build/,$(shell python3 judge/formats.py folders --size $(PACKAGE_SIZE)))

bundle:
	@scripts/deps.sh build test judge
	cmake --preset release
	rm -rf build/bundle
	python3 judge/bundle.py --include build/release/generated --include build/release/tools/include \
	  --cache build/bundle-cache.json build/bundle $(BUNDLES) $(TOOL_BUNDLES)

bundle-check: bundle
	python3 judge/bundle_check.py build/bundle --mingw --jobs $(JOBS)

package: bundle
	$(call build,release,build test judge,programs contest-gen contest-draw)
	python3 judge/package.py --bin build/release/bin --bundles build/bundle \
	  --out build --size $(PACKAGE_SIZE)

package-check: package
	python3 judge/package_check.py $(PACKAGE_DIRS) --jobs $(JOBS)
ifeq ($(PACKAGE_SIZE),small)
	python3 judge/full_check.py --bin build/release/bin --bundles build/bundle --jobs $(JOBS)
endif

# make bench also times each fast program's one-file source built with each
# judge's compile line of judge/bundle_check.py (the peers TASK-judge-gcc and
# TASK-judge-clang) against the release build, and the programs
# of BENCH_PROGRAMS as they were at BENCH_BEFORE (the peers PROGRAM-before),
# the commit before the current round of speed work.
BENCH_BEFORE ?= 2cdc7811d369e2f64b4886814ca287badd3c0ee3
BENCH_PROGRAMS ?= nearest textpos
.PHONY: bench-before
bench-before:
	@scripts/deps.sh build bench
	JOBS=$(JOBS) bench/before.sh $(BENCH_BEFORE) build/bench/bin build/bench/before $(BENCH_PROGRAMS)
.PHONY: bench-judge-builds
bench-judge-builds:
	@scripts/deps.sh build judge
	rm -rf build/bench/bundle
	python3 judge/bundle.py build/bench/bundle $(call tasks,fast)
	python3 judge/bundle_check.py build/bench/bundle --judge-builds build/bench/bin --jobs $(JOBS)

# Installing and the Debian package. `install` builds what is installed and
# copies it under DESTDIR$(PREFIX): the programs and tools in bin, their
# manual pages in share/man/man1, the installed user's README in
# share/doc/contest-tasks. `uninstall` removes those files again (the last
# install's, as build/programs/install_manifest.txt lists them), given the
# same DESTDIR and PREFIX. `deb` writes the Debian package to
# build/programs/deb (`apt install ./build/programs/deb/FILE.deb` installs
# it); `deb-check` unpacks it, checks the tree as the install test does and
# its relations (Depends, Suggests), that it installs beside Debian's stress
# package, and runs lintian on it.
.PHONY: install uninstall deb deb-check
PREFIX ?= /usr/local
DESTDIR ?=
DEB_DIR = build/programs/deb
install:
	$(call build,programs,build,shipped)
	DESTDIR="$(DESTDIR)" cmake --install build/programs --prefix "$(PREFIX)"

uninstall:
	@test -f build/programs/install_manifest.txt || \
	  { echo "make uninstall: nothing was installed from build/programs (no install_manifest.txt)" >&2; exit 1; }
	DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -P build/programs/uninstall.cmake

deb:
	$(call build,programs,build deb,shipped)
	rm -f $(DEB_DIR)/contest-tasks_*.deb
	cd build/programs && cpack -G DEB

deb-check: deb
	rm -rf $(DEB_DIR)/root
	dpkg-deb -x $(DEB_DIR)/contest-tasks_*.deb $(DEB_DIR)/root
	dpkg-deb -f $(DEB_DIR)/contest-tasks_*.deb > $(DEB_DIR)/control
	cmake -DROOT=$(DEB_DIR)/root -DCONTROL=$(DEB_DIR)/control -DSOURCE=. -P tests/installed.cmake
	scripts/coexist.sh $(DEB_DIR)/contest-tasks_*.deb stress
	lintian --fail-on error $(DEB_DIR)/contest-tasks_*.deb

# Adding a task (CONTRIBUTING.md). `new-task` writes the skeleton of the task
# NAME (scripts/new-task.py, from scripts/new-task/): its entry in tasks.json
# and its files, a task that builds, passes every test and packages as it
# is. `new-task-check` is that experiment (scripts/new-task-check.sh): in a
# scratch copy of the work tree, a toy task's skeleton written, formatted,
# built, tested and packaged, and the failures promised for a task without
# its page or its edge table seen.
.PHONY: new-task new-task-check
new-task:
	@test -n "$$NAME" || { echo "usage: make new-task NAME=TASK" >&2; exit 2; }
	@scripts/deps.sh build format
	python3 scripts/new-task.py "$$NAME"

new-task-check:
	@scripts/deps.sh build test judge format
	JOBS=$(JOBS) scripts/new-task-check.sh
