#!/bin/sh
# deps.sh GROUP...: makes sure the distribution packages a make target needs
# are installed. As root it installs what is missing; otherwise it stops with
# the exact command to run. Groups: build test format fuzz bench.
set -eu

packages() {
  case "$1" in
    build) echo "cmake ninja-build g++ make" ;;
    test) echo "libgtest-dev librapidcheck-dev" ;;
    format) echo "clang-format" ;;
    fuzz) echo "clang libclang-rt-14-dev" ;;
    bench) echo "libnanoflann-dev libbenchmark-dev hyperfine gnuplot-nox python3" ;;
    # judge: the compilers judges build one-file sources with, and the Windows
    # runtime their MinGW builds run under.
    judge) echo "g++ clang python3 g++-mingw-w64-x86-64-posix wine wine64" ;;
    *) echo "deps.sh: unknown group '$1' (build test format fuzz bench)" >&2; exit 2 ;;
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

if [ "$(id -u)" -eq 0 ]; then
  echo "deps.sh: installing$missing"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
else
  echo "deps.sh: missing packages; run: sudo apt-get install -y$missing" >&2
  exit 1
fi
