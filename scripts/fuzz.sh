#!/bin/sh
# fuzz.sh [--ci] SECONDS [NAME...]: runs each fuzz target of build/fuzz (all
# those in build/fuzz/fuzzers.txt when no NAME is given) for SECONDS, one
# after another, from its seed corpus tests/fuzz/corpus/NAME. New inputs
# collect in build/fuzz/corpus/NAME across runs; with --ci each run starts
# from the seeds alone and keeps nothing. A crash, leak, sanitizer report,
# timeout (10 s on one input) or broken check fails the target; the input is
# saved under build/fuzz/artifacts/ and the end of the log is shown. Exits 1
# when any target failed, after running them all.
set -eu
cd "$(dirname "$0")/.."
ci=0
if [ "${1:-}" = --ci ]; then
  ci=1
  shift
fi
if [ $# -lt 1 ]; then
  echo "usage: scripts/fuzz.sh [--ci] SECONDS [NAME...]" >&2
  exit 2
fi
seconds=$1
shift
build=build/fuzz
names=${*:-$(cat "$build/fuzzers.txt")}
mkdir -p "$build/artifacts" "$build/logs"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

failed=""
for name in $names; do
  bin=$build/bin/fuzz-$name
  seeds=tests/fuzz/corpus/$name
  log=$build/logs/$name.log
  if [ ! -x "$bin" ] || [ ! -d "$seeds" ]; then
    echo "fuzz.sh: $name: no binary $bin or no seed corpus $seeds" >&2
    failed="$failed $name"
    continue
  fi
  if [ "$ci" -eq 1 ]; then work=$tmp/$name; else work=$build/corpus/$name; fi
  mkdir -p "$work"
  if "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/artifacts/$name-" "$work" "$seeds" >"$log" 2>&1; then
    # The last status line: executions, edges covered, features, corpus.
    done_line=$(grep 'DONE' "$log" | tail -n 1)
    echo "fuzz.sh: $name: ok, $(echo "$done_line" | sed 's/^#\([0-9]*\).*cov: \([0-9]*\) ft: \([0-9]*\) corp: \([^ ]*\).*/\1 runs, cov \2, ft \3, corpus \4/')"
  else
    tail -n 40 "$log" >&2
    echo "fuzz.sh: $name: FAILED (log $log, input under $build/artifacts/)" >&2
    failed="$failed $name"
  fi
done
if [ -n "$failed" ]; then
  echo "fuzz.sh: failed:$failed" >&2
  exit 1
fi
