#!/bin/sh
# portable.sh [COMPILER...]: builds each of the six programs from its one
# source with nothing but a compiler's plain flags (-O2 -std=c++20 -I.), as a
# user or a judge would, and runs every example of its task through it with
# the tests' own example runner. Then compiles and links every program source
# for Windows with MinGW, where that compiler is installed, as far as a link
# (the examples are not run there). Compilers default to g++ and clang++.
# Writes to build/portable; exit status 1 when anything failed.
set -eu
cd "$(dirname "$0")/.."

# Every program of the registry: NAME SOURCE TASK EXAMPLES_FOLDER a line.
programs=$(python3 scripts/tasks.py programs)
[ $# -gt 0 ] || set -- g++ clang++
mingw=x86_64-w64-mingw32-g++-posix
work=build/portable
failed=0

for cxx in "$@"; do
  mkdir -p "$work/$cxx"
  # (On descriptor 3, so that the loop runs in this shell and what it runs
  # cannot read the list.)
  while read -r name src task folder <&3; do
    if ! "$cxx" -O2 -std=c++20 -I. "$src" -o "$work/$cxx/$name"; then
      echo "portable: $cxx could not build $src" >&2
      failed=1
      continue
    fi
    passed=0
    total=0
    for input in "$folder"/*.in; do
      example=${input%.in}
      total=$((total + 1))
      if cmake -DPROGRAM="$work/$cxx/$name" -DNAME="$name" -DEXAMPLE="$example" \
        -DWORK="$work/$cxx/$name.$(basename "$example")" -P tests/run_example.cmake; then
        passed=$((passed + 1))
      else
        failed=1
      fi
    done
    echo "portable: $cxx -O2: $name passed $passed of $total examples"
  done 3<<EOF
$programs
EOF
done

if command -v "$mingw" >/dev/null 2>&1; then
  mkdir -p "$work/mingw"
  while read -r name src task folder <&3; do
    if "$mingw" -O2 -std=c++20 -I. -static "$src" -o "$work/mingw/$name.exe"; then
      echo "portable: $mingw: $name.exe built"
    else
      echo "portable: $mingw could not build $src" >&2
      failed=1
    fi
  done 3<<EOF
$programs
EOF
else
  echo "portable: no $mingw; the Windows build was not tried"
fi
exit $failed
