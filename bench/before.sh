#!/bin/sh
# before.sh COMMIT BIN WORK PROGRAM...: builds the programs as they were at
# COMMIT, with the same preset, and copies each to BIN/PROGRAM-before, the
# peer that times a change side by side with the program it replaces. The
# sources come from git (into WORK, rebuilt only when COMMIT changes); in a
# copy without that history it says so, removes stale builds, and run.py then
# leaves those rows out.
set -eu
commit=$1 bin=$2 work=$3
shift 3
if ! command -v git >/dev/null 2>&1 || ! git rev-parse -q --verify "$commit^{commit}" >/dev/null; then
  echo "before.sh: commit $commit is not in this copy; the rows against it are left out" >&2
  for p; do rm -f "$bin/$p-before"; done
  exit 0
fi
if [ "$(cat "$work/commit" 2>/dev/null)" != "$commit" ]; then
  rm -rf "$work"
  mkdir -p "$work/src"
  git archive "$commit" | tar -x -C "$work/src"
  echo "$commit" >"$work/commit"
fi
cd "$work/src"
cmake --preset bench >/dev/null
cmake --build --preset bench --target "$@" -j "${JOBS:-2}"
cd - >/dev/null
mkdir -p "$bin"
for p; do cp "$work/src/build/bench/bin/$p" "$bin/$p-before"; done
