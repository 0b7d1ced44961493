#!/bin/sh
# deps.sh GROUP...: makes sure the distribution packages a make target needs
# are installed. As root it installs what is missing; otherwise it stops with
# the exact command to run. Groups: build demo test clang libcxx
# format fuzz bench judge deb; each names only what some target of the group
# runs or links. Another apt or dpkg at work (an unattended upgrade, a second
# make) is waited for, up to lock_wait seconds, not taken for a failure.
set -eu

packages() {
  case "$1" in
    # every preset; the tests' example runner is a CMake script; scdoc builds
    # the manual pages
    build) echo "cmake ninja-build g++ make scdoc" ;;
    # make demo: scripts/demo.sh reads the task registry through scripts/tasks.py
    demo) echo "python3" ;;
    # the unit and property tests; the Python tools' tests, and PyYAML, which
    # the package formats read YAML with; groff lints the manual pages and
    # man renders the installed ones; draw's PNG pictures come from
    # rsvg-convert; strace fails the validators' reads on purpose; pdflatex
    # sets the package check's statements in its tests
    test) echo "libgtest-dev librapidcheck-dev python3 python3-yaml groff-base man-db librsvg2-bin strace texlive-latex-base" ;;
    # preset clang
    clang) echo "clang" ;;
    # preset libcxx: clang with libc++, and GoogleTest's sources to build with it
    libcxx) echo "clang libc++-14-dev libc++abi-14-dev googletest" ;;
    # make format, format-check: the C++ formatter, the Python formatter and linter
    format) echo "clang-format black flake8" ;;
    # preset fuzz: clang with libFuzzer and the sanitizer runtimes
    fuzz) echo "clang libclang-rt-14-dev" ;;
    # the k-d tree peer, the micro-benchmarks, bench/run.py and its chart
    bench) echo "libnanoflann-dev libbenchmark-dev python3 gnuplot-nox" ;;
    # judge: the compilers judges build one-file sources with, the Windows
    # runtime their MinGW builds run under, PyYAML for the packages' YAML,
    # prlimit for a judge's limits, rsvg-convert for the statements' figures,
    # and pdflatex to render the statements and solutions as a judge does
    judge) echo "g++ clang python3 python3-yaml g++-mingw-w64-x86-64-posix wine wine64 util-linux librsvg2-bin texlive-latex-base" ;;
    # make deb, deb-check: CPack finds the binaries with file(1) and their
    # dependencies with dpkg-shlibdeps; man renders the unpacked pages;
    # lintian checks the package
    deb) echo "dpkg-dev file man-db lintian" ;;
    *) echo "deps.sh: unknown group '$1' (build demo test clang libcxx format fuzz bench judge deb)" >&2; exit 2 ;;
  esac
}

if ! command -v dpkg-query >/dev/null 2>&1; then
  echo "deps.sh: not a Debian system; make sure these are installed: $(for g in "$@"; do packages "$g"; done)" >&2
  exit 0
fi

missing=""
for group in "$@"; do
  for p in $(packages "$group"); do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != "installed" ]; then
      missing="$missing $p"
    fi
  done
done
[ -z "$missing" ] && exit 0

# apt-get waits for dpkg's locks by DPkg::Lock::Timeout. bookworm's apt (2.6)
# does not wait for the lists' lock that `apt-get update` takes, option or
# not, and fails at once; so update is tried again while that lock is held
# (the option is given to it all the same, for an apt that honours it there).
lock_wait=600
update() {
  waited=0
  until out=$(LC_ALL=C apt-get -o DPkg::Lock::Timeout=$lock_wait update -qq 2>&1); do
    case $out in
      *"Could not get lock"*) ;;
      *) waited=$lock_wait ;;
    esac
    if [ "$waited" -ge "$lock_wait" ]; then
      printf '%s\n' "$out" >&2
      return 1
    fi
    [ "$waited" -gt 0 ] || echo "deps.sh: waiting for another apt to release the package lists" >&2
    sleep 5
    waited=$((waited + 5))
  done
  [ -z "$out" ] || printf '%s\n' "$out" >&2
}

if [ "$(id -u)" -eq 0 ]; then
  echo "deps.sh: installing$missing"
  update
  DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$lock_wait install -y -qq $missing >/dev/null
else
  echo "deps.sh: missing packages; run: sudo apt-get install -y$missing" >&2
  exit 1
fi
