#!/bin/sh
# fuzz-seed.sh NAME TASK MAX_BYTES MODES SIZES: refills the seed corpus
# tests/fuzz/corpus/NAME with the examples of TASK of at most MAX_BYTES bytes
# and, for each generator mode in the comma list MODES and size in the comma
# list SIZES, two seeded generator inputs of at most MAX_BYTES bytes. The
# generator is $GEN, by default the release build's bin/gen.
set -eu
cd "$(dirname "$0")/.."
if [ $# -ne 5 ]; then
  echo "usage: scripts/fuzz-seed.sh NAME TASK MAX_BYTES MODES SIZES" >&2
  exit 2
fi
name=$1 task=$2 max=$3 modes=$4 sizes=$5
gen=${GEN:-build/release/bin/contest-gen}
if [ ! -x "$gen" ]; then
  echo "fuzz-seed.sh: no generator at $gen; build the target gen or set GEN" >&2
  exit 1
fi
dir=tests/fuzz/corpus/$name
rm -rf "$dir"
mkdir -p "$dir"

keep() { # keep FILE TARGET: copies FILE when it is small enough
  if [ "$(wc -c <"$1")" -le "$max" ]; then cp "$1" "$dir/$2"; fi
}

for f in examples/"$task"/*.in; do
  [ -e "$f" ] && keep "$f" "example-$(basename "$f" .in)"
done
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
for mode in $(echo "$modes" | tr , ' '); do
  for size in $(echo "$sizes" | tr , ' '); do
    for seed in 1 2; do
      "$gen" "$task" --mode "$mode" --size "$size" --seed "$seed" >"$tmp"
      keep "$tmp" "gen-$mode-$size-$seed"
    done
  done
done
echo "fuzz-seed.sh: $(find "$dir" -type f | wc -l) seeds in $dir"
