#!/bin/sh
# tool_case.sh STATUS OUT ERR COMMAND: runs COMMAND with sh, $BIN naming the
# folder of the built tools, and checks its exit status against STATUS and
# its standard output and error against the extended regular expressions OUT
# and ERR, each matched by some line ("-" for no bytes at all, "*" for any).
# COMMAND runs in a fresh folder, removed afterwards.
set -u
want=$1 out=$2 err=$3 command=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/run"
(cd "$work/run" && sh -c "$command") > "$work/out" 2> "$work/err"
status=$?
fail=0
if [ "$status" -ne "$want" ]; then
  echo "exit status $status, want $want"
  fail=1
fi
for stream in out err; do
  eval "pattern=\$$stream"
  case $pattern in
    '*') ;;
    -) if [ -s "$work/$stream" ]; then echo "std$stream not empty"; fail=1; fi ;;
    *) if ! grep -Eq -- "$pattern" "$work/$stream"; then echo "std$stream does not match $pattern"; fail=1; fi ;;
  esac
done
if [ "$fail" -ne 0 ]; then
  echo "command: $command"
  for stream in out err; do echo "--- std$stream"; head -c 2000 "$work/$stream"; done
fi
exit "$fail"
