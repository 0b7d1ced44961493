#!/bin/sh
# stack.sh BIN WHAT SANITIZED: the programs (WHAT "programs") or the tools
# ("tools") of the folder BIN on a 64 KiB stack (ulimit -s 64): each program
# on every example of its task and on a large generated input, each tool on
# a large input or a stress run of each task (and one of its fast program
# as --program). Every run must write the bytes
# and end with the status it does on the default stack. Skips (status 77)
# when SANITIZED is "yes": the sanitizers' runtime needs more stack of its own.
set -u
bin=$1 what=$2 sanitized=$3
if [ "$sanitized" = yes ]; then
  echo "stack.sh: skipped: under the sanitizers a process needs more than 64 KiB of stack"
  exit 77
fi
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# same INPUT COMMAND...: COMMAND with INPUT as standard input, on the default
# stack and then on 64 KiB: the same output (but for the times a stress
# report gives, "12.5 ms at seed 4"), error and status.
same() {
  input=$1
  shift
  "$@" <"$input" >"$work/want.out" 2>"$work/want.err"
  want=$?
  (ulimit -s 64 && exec "$@") <"$input" >"$work/out" 2>"$work/err"
  status=$?
  if [ "$1" = "$bin/contest-stress" ]; then
    for out in "$work/out" "$work/want.out"; do
      sed -E 's/[0-9]+\.[0-9]+ m?s( at seed [0-9]+)?/T/g' "$out" >"$out.untimed" && mv "$out.untimed" "$out"
    done
  fi
  if [ "$status" != "$want" ] || ! cmp -s "$work/out" "$work/want.out" ||
    ! cmp -s "$work/err" "$work/want.err"; then
    echo "stack.sh: $* < $input: status $status on a 64 KiB stack, $want on the default one"
    head -c 300 "$work/err"
    failed=1
  fi
}

# The largest generated input of each task: SIZE for its fast program, the
# stress runs' long size (tasks.json) for its slow one.
size=200000
tasks=$(python3 scripts/tasks.py stress)
slow_size() { printf '%s\n' "$tasks" | awk -v t="$1" '$1 == t { print $3 }'; }

if [ "$what" = programs ]; then
  # (On descriptor 3, so that what the loop runs cannot read the list.)
  last=
  while read -r name src task folder <&3; do
    for input in "$folder"/*.in; do same "$input" "$bin/$name"; done
    if [ "$task" != "$last" ]; then  # the fast program, first of its task
      "$bin/contest-gen" "$task" --size $size >"$work/big"
    else
      "$bin/contest-gen" "$task" --size "$(slow_size "$task")" >"$work/big"
    fi
    same "$work/big" "$bin/$name"
    last=$task
  done 3<<LIST
$(python3 scripts/tasks.py programs)
LIST
else
  for task in $(python3 scripts/tasks.py names); do
    same /dev/null "$bin/contest-gen" "$task" --size $size
    "$bin/contest-gen" "$task" --size $size >"$work/$task.in"
    same "$work/$task.in" "$bin/contest-validate" "$task"
    same /dev/null "$bin/contest-stress" "$task" --runs 20
    same /dev/null "$bin/contest-stress" "$task" --runs 20 --program "$bin/$task"
  done
  "$bin/nearest" <"$work/nearest.in" >"$work/nearest.ans"
  same /dev/null "$bin/contest-check" "$work/nearest.in" "$work/nearest.ans"
  # contest-draw on the featured example of each task it pictures.
  drawn=" $(python3 scripts/tasks.py drawn | tr '\n' ' ')"
  while IFS='|' read -r task folder example meaning <&3; do
    case $drawn in *" $task "*) same /dev/null "$bin/contest-draw" "$task" "$folder/$example.in" ;; esac
  done 3<<LIST
$(python3 scripts/tasks.py featured)
LIST
fi
exit $failed
