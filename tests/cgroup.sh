#!/bin/sh
# cgroup.sh BIN_DIR LIMITS: runs the built programs, tools and judges'
# validators (all in BIN_DIR) in a child memory control group at several
# limits, on inputs that grow past them, and in groups from 16 MB up in steps
# of 4 MB on inputs whose growths each stay small. Each run must answer, or
# refuse with the documented line (status 1 for a program or a validator, 3
# for a tool) after the answers made before; the kernel's kill (status 137)
# fails the test. Skips (status 77) where no group
# can be made: not root, no writable memory controller, or LIMITS "no" (the
# sanitizers' shadow memory does not fit under a limit).
set -u
bin=$1 limits=$2
skip() { echo "skipped: $1"; exit 77; }
[ "$limits" = no ] && skip "the sanitizer build's shadow memory cannot live under a limit"
[ "$(id -u)" = 0 ] || skip "making a control group needs root"

# A child group of this process's own: v1 under the memory hierarchy, v2
# under the root, where the memory controller can be enabled for children.
v1=$(sed -n 's/^[0-9]*:\([^:]*,\)*memory\(,[^:]*\)*:\(.*\)$/\3/p' /proc/self/cgroup)
group=
if [ -n "$v1" ] && [ -w "/sys/fs/cgroup/memory$v1" ]; then
  group=/sys/fs/cgroup/memory${v1%/}/cgroup-test.$$
  file=memory.limit_in_bytes
elif [ -f /sys/fs/cgroup/cgroup.controllers ] && grep -qw memory /sys/fs/cgroup/cgroup.controllers &&
  echo +memory >/sys/fs/cgroup/cgroup.subtree_control 2>/dev/null; then
  group=/sys/fs/cgroup/cgroup-test.$$
  file=memory.max
fi
[ -n "$group" ] || skip "no writable memory controller"
mkdir "$group" 2>/dev/null && [ -f "$group/$file" ] || skip "cannot make a group under ${group%/*}"
work=$(mktemp -d)
# A group goes once its processes are gone; every run has ended by then.
trap 'rmdir "$group" "$group"-* 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 2' INT TERM
failed=0

# run LIMIT_MB COMMAND...: the command in the group at LIMIT_MB (10^6 bytes),
# standard input $work/in, output and error to $work/out and $work/err.
run() {
  limit=$1
  shift
  echo "$((limit * 1000000))" >"$group/$file"
  sh -c 'echo $$ >"$0/cgroup.procs" && exec "$@"' "$group" "$@" <"$work/in" >"$work/out" 2>"$work/err"
  status=$?
}

# expect CASE STATUS ERR [LINES]: the last run's status and standard error,
# and (when given) the number of lines of its output; prints what it saw.
expect() {
  lines=$(wc -l <"$work/out")
  printf '%s under %s MB: status %s, %s lines, error "%s"\n' "$1" "$limit" "$status" "$lines" \
    "$(head -c 200 "$work/err")"
  if [ "$status" != "$2" ] || [ "$(cat "$work/err")" != "$3" ] ||
    { [ $# -ge 4 ] && [ "$lines" != "$4" ]; }; then
    echo "  expected status $2, error \"$3\"${4:+, $4 lines}"
    failed=1
  fi
}

# answers_then_refusal CASE PROGRAM: the answers form an exact prefix of the
# full run's (each ?1 1 answers "1 1", as the text only grows at its front).
answers_then_refusal() {
  if [ -s "$work/out" ] && [ "$(sort -u "$work/out")" != "1 1" ]; then
    echo "  $1: the answers are not those of the full run"
    failed=1
  fi
}

# seqcount on a 30 MB token: the token, the pattern and the row fit in 300 MB.
head -c 30000000 /dev/zero | tr '\0' a >"$work/in"
for mb in 60 100; do
  run "$mb" "$bin/seqcount"
  expect "seqcount, a 3e7-byte token" 1 "seqcount: out of memory for the string" 0
done
# Close to the need, the string's growth differs between standard libraries:
# answering and refusing are both right, only the kill is not.
run 150 "$bin/seqcount"
if [ "$status" = 0 ]; then
  expect "seqcount, a 3e7-byte token" 0 "" 1
else
  expect "seqcount, a 3e7-byte token" 1 "seqcount: out of memory for the string" 0
fi
run 300 "$bin/seqcount"
expect "seqcount, a 3e7-byte token" 0 "" 1
[ "$(cat "$work/out")" = 30000000 ] || { echo "  the count is not 30000000"; failed=1; }
run 20 "$bin/seqcount-slow"
expect "seqcount-slow, a 3e7-byte token" 1 \
  "seqcount-slow: the string has 30000000 characters, more than the limit of 30" 0

# textpos with alternating ?1 1 and + 1 a: the pool grows until it cannot.
awk 'BEGIN { print "1 8000000"; print "a"; for (i = 0; i < 4000000; i++) print "?1 1\n+ 1 a" }' \
  >"$work/in"
for mb in 60 100; do
  run "$mb" "$bin/textpos"
  expect "textpos, ?1 1 and + 1 a" 1 "textpos: out of memory for the text"
  [ "$lines" -gt 500000 ] || { echo "  too few answers before the refusal"; failed=1; }
  answers_then_refusal "textpos" textpos
done
run 400 "$bin/textpos"
expect "textpos, ?1 1 and + 1 a" 0 "" 4000000

# textpos-slow on a 30 MB word: the text and its copies.
{ printf '1 4\n'; head -c 30000000 /dev/zero | tr '\0' a; printf '\n?1 1\n+ 1 b\n?1 1\n+ 1 b\n'; } \
  >"$work/in"
run 60 "$bin/textpos-slow"
expect "textpos-slow, a 3e7-byte word" 1 "textpos-slow: out of memory for the text" 0
run 120 "$bin/textpos-slow"
expect "textpos-slow, a 3e7-byte word" 1 "textpos-slow: out of memory for the text" 1
run 250 "$bin/textpos-slow"
expect "textpos-slow, a 3e7-byte word" 0 "" 2

# nearest: a count whose points do not fit is refused before any is read.
echo 40000000 >"$work/in"
for name in nearest nearest-slow; do
  run 100 "$bin/$name"
  expect "$name, 4e7 points" 1 "$name: out of memory for 40000000 points" 0
done

# The tools: gen's output, validate's and check's input.
: >"$work/in"
# gen writes seqcount as it is made (the 2e8 bytes are the output's page
# cache) and refuses a textpos model too large before its first byte.
run 400 "$bin/contest-gen" seqcount --size 200000000
expect "gen seqcount --size 200000000" 0 "" 1
run 100 "$bin/contest-gen" textpos --size 20000000
expect "gen textpos --size 20000000" 3 "contest-gen: out of memory for an input of size 20000000" 0
head -c 150000000 /dev/zero | tr '\0' a >"$work/in"
for mb in 60 100; do
  run "$mb" "$bin/contest-validate" seqcount
  expect "validate seqcount, 1.5e8 bytes" 3 "contest-validate: out of memory for the input" 0
done
run 400 "$bin/contest-validate" seqcount
expect "validate seqcount, 1.5e8 bytes" 1 \
  "contest-validate: seqcount: line 1: the string has 150000000 letters, more than 100000" 1
run 100 "$bin/contest-check" "$work/in" "$work/in"
expect "check, two 1.5e8-byte files" 3 "contest-check: out of memory for the files" 0

# sweep CASE MOST STATUS ERR COMMAND...: COMMAND, reading $work/in, in groups
# from 16 MB up in steps of 4 MB until it answers as it does without a limit,
# at MOST MB at the latest. Each run below that refuses with STATUS and one
# line matching ERR (an extended regular expression, whole), its output a
# prefix of the full answer.
sweep() {
  case=$1 most=$2 want=$3 why=$4
  shift 4
  "$@" <"$work/in" >"$work/full" 2>/dev/null
  mb=16
  while [ "$mb" -le "$most" ]; do
    run "$mb" "$@"
    if [ "$status" = 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" "$work/full"; then
      echo "$case: the documented refusal from 16 MB to $((mb - 4)) MB, the answer under $mb MB"
      return
    fi
    if [ "$status" != "$want" ] || [ "$(wc -l <"$work/err")" != 1 ] ||
      ! grep -Eqx -- "$why" "$work/err" ||
      ! head -c "$(wc -c <"$work/out")" "$work/full" | cmp -s - "$work/out"; then
      expect "$case" "$want" "$why"
      echo "  (or status 0 and the full answer)"
      return
    fi
    mb=$((mb + 4))
  done
  echo "  $case: no answer under $most MB"
  failed=1
}

# apart N CASE MOST STATUS ERR COMMAND...: the sweep on $work/N/in in the
# background, in a group and a folder of its own; its report in $work/N/log.
pids=
apart() {
  n=$1
  shift
  (
    group=$group-$n work=$work/$n failed=0
    mkdir "$group" || exit 1
    sweep "$@" >"$work/log" 2>&1
    exit $failed
  ) &
  pids="$pids $!"
}

# Inputs whose every growth stays under 16 MiB, and that together need more
# than the smallest groups hold: the token, the pattern word and a row of at
# most 2^24 bytes; a 1.5e7-byte word and the text it makes; 10^6 points.
# The sweeps run side by side, so that the test takes about its longest.
mkdir "$work/1" "$work/2" "$work/3" "$work/4" "$work/5" "$work/6" "$work/7"
head -c 5000000 /dev/zero | tr '\0' a >"$work/1/in"
head -c 8000000 /dev/zero | tr '\0' a >"$work/2/in"
head -c 12000000 /dev/zero | tr '\0' a >"$work/3/in"
{ printf '1 4\n'; head -c 15000000 /dev/zero | tr '\0' a; printf '\n?1 1\n+ 1 b\n?1 1\n+ 1 b\n'; } \
  >"$work/4/in"
"$bin/contest-gen" nearest --size 1000000 >"$work/points"
"$bin/nearest" <"$work/points" >"$work/answer"
cp "$work/points" "$work/5/in"
cp "$work/points" "$work/6/in"
: >"$work/7/in"
for n in 1 2 3; do
  apart "$n" "seqcount, a $(wc -c <"$work/$n/in")-byte token" 120 1 \
    "seqcount: out of memory for the string" "$bin/seqcount"
done
apart 4 "textpos-slow, a 1.5e7-byte word" 120 1 "textpos-slow: out of memory for the text" \
  "$bin/textpos-slow"
apart 5 "validate nearest, 10^6 points in a file" 60 3 \
  "contest-validate: out of memory for the input" "$bin/contest-validate" nearest
apart 6 "validate nearest, 10^6 points through a pipe" 80 3 \
  "contest-validate: out of memory for the input" sh -c 'cat | "$0" nearest' "$bin/contest-validate"
apart 7 "check, 10^6 points and their answer" 200 3 "contest-check: out of memory for the (files|points)" \
  "$bin/contest-check" "$work/points" "$work/answer"

# The judges' validators read under the budget and refuse, reading
# (seqcount's, nearest's) or validating (textpos's model of its text), with
# one line and status 1, a judging error; 42 and 43 are their answers.
head -c 150000000 /dev/zero | tr '\0' a >"$work/in"
for mb in 8 60 100; do
  run "$mb" "$bin/seqcount-input-validator"
  expect "seqcount-input-validator, 1.5e8 bytes" 1 \
    "seqcount-input-validator: out of memory for the input" 0
done
run 400 "$bin/seqcount-input-validator"
expect "seqcount-input-validator, 1.5e8 bytes" 43 \
  "line 1: the string has 150000000 letters, more than 100000" 0
"$bin/contest-gen" textpos --mode bench --size 1000000 >"$work/in"
for mb in 8 30; do
  run "$mb" "$bin/textpos-input-validator"
  expect "textpos-input-validator, 10^6 commands" 1 \
    "textpos-input-validator: out of memory for the input" 0
done
run 200 "$bin/textpos-input-validator"
expect "textpos-input-validator, 10^6 commands" 42 "" 0
# contest-draw refuses 10^6 points with the limit's line once it has read
# them, and below that with the refusal for memory.
: >"$work/in"
for mb in 8 24 32 40 100; do
  run "$mb" "$bin/contest-draw" nearest "$work/points"
  too_many="contest-draw: 1000000 points, more than the 10000 contest-draw draws whole (--fit draws a part)"
  no_memory="contest-draw: out of memory for the picture"
  if [ "$mb" -lt 100 ] && [ "$(cat "$work/err")" = "$no_memory" ]; then
    expect "draw nearest, 10^6 points" 3 "$no_memory" 0
  else
    expect "draw nearest, 10^6 points" 3 "$too_many" 0
  fi
done
# With --fit it draws a sample of them once the memory allows, and refuses
# below that.
for mb in 16 64 200; do
  run "$mb" "$bin/contest-draw" nearest "$work/points" --fit -o "$work/fit.svg"
  if [ "$mb" -lt 200 ] && [ "$(cat "$work/err")" = "$no_memory" ]; then
    expect "draw nearest --fit, 10^6 points" 3 "$no_memory" 0
  else
    expect "draw nearest --fit, 10^6 points" 0 "" 0
  fi
done
# From 16 MB up: the nearest input validator on 10^6 points, the output
# validator on them and their answer (its 42 taken for the answer, as a
# tool's 0 is), contest-draw on 10^4 points (the matches its own, made by
# nearest in process) and on 3 * 10^5 textpos commands with their answers.
mkdir "$work/8" "$work/9" "$work/9/fb" "$work/10" "$work/11"
cp "$work/points" "$work/8/in"
cp "$work/answer" "$work/9/in"
"$bin/contest-gen" nearest --size 10000 >"$work/drawn"
"$bin/contest-gen" textpos --mode bench --size 300000 >"$work/commands"
"$bin/textpos" <"$work/commands" >"$work/answers"
: >"$work/10/in"
: >"$work/11/in"
judged='"$0" "$@"; s=$?; [ "$s" = 42 ] && s=0; exit "$s"'
apart 8 "nearest-input-validator, 10^6 points" 60 1 \
  "nearest-input-validator: out of memory for the input" sh -c "$judged" "$bin/nearest-input-validator"
apart 9 "nearest-output-validator, 10^6 points and their answer" 60 1 \
  "nearest-output-validator: out of memory for .*" sh -c "$judged" "$bin/nearest-output-validator" \
  "$work/points" "$work/answer" "$work/9/fb"
apart 10 "draw nearest, 10^4 points" 60 3 \
  "contest-draw: out of memory for the picture|nearest: out of memory for 10000 points" \
  "$bin/contest-draw" nearest "$work/drawn"
apart 11 "draw textpos, 3 * 10^5 commands and their answers" 200 3 \
  "contest-draw: out of memory for the picture" "$bin/contest-draw" textpos "$work/commands" \
  "$work/answers"

# The stress runner on a size no memory holds: its generator refuses.
: >"$work/in"
for mb in 16 100; do
  run "$mb" "$bin/contest-stress" nearest --size 2147483647 --runs 2
  expect "stress nearest --size 2147483647" 3 \
    "contest-stress: out of memory for a run of size 2147483647" 0
done
# Its programs refusing in the group are no verdict: one line, status 3; a
# program's 10^8 bytes of output go to a file, not into the runner's memory:
# a wrong answer, status 1. Never the kernel's kill. (In $work, where the
# failure's files go.)
cd "$work" || exit 2
for mb in 16 24 32 40; do
  run "$mb" "$bin/contest-stress" nearest --size 200000 --runs 1
  if [ "$status" = 3 ] && [ "$(wc -l <"$work/err")" = 1 ] && grep -Eqx \
    'contest-stress: out of memory for a run of size 200000( \(nearest(-slow)?: out of memory for 200000 points\))?' \
    "$work/err"; then
    echo "stress nearest --size 200000 under $mb MB: status 3, $(cat "$work/err")"
  else
    expect "stress nearest --size 200000" 0 ""
    echo "  (or status 3 and the refusal)"
  fi
done
for mb in 16 100; do
  run "$mb" "$bin/contest-stress" seqcount --program 'head -c 100000000 /dev/zero' --runs 1 --shrink 0
  expect "stress seqcount --program writing 1e8 bytes" 1 ""
done
cd "$OLDPWD" || exit 2
for pid in $pids; do
  wait "$pid" || failed=1
done
cat "$work"/*/log
exit $failed
