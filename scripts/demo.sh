#!/bin/sh
# demo.sh BIN_DIR [all]: shows each program at work on one bundled example
# (its input, its answer and what the answer means), then checks every other
# example of its task as the tests do and says how many passed. With `all`,
# every example's input and answer is listed instead.
set -u
bin=${1:?usage: demo.sh BIN_DIR [all]}
mode=${2:-}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# show FILE PREFIX: a file's bytes, long ones shortened, unprintable bytes
# made visible (cat -v), each line behind PREFIX.
show() {
  size=$(wc -c < "$1")
  if [ "$size" -le 300 ]; then
    cat -v "$1" | sed "s/^/$2/"
  else
    head -c 200 "$1" | cat -v | sed "s/^/$2/"
    printf '\n%s... (%s bytes in all)\n' "$2" "$size"
  fi
}

# run PROGRAM INPUT: the program's answer and exit status.
run() {
  "$bin/$1" < "$2" > "$work/out" 2>&1
  status=$?
  show "$work/out" '    > '
  printf '    (exit status %s)\n' "$status"
}

if [ "$mode" = all ]; then
  for dir in "$root"/examples/*/; do
    task=$(basename "$dir")
    for input in "$dir"*.in; do
      printf '=== %s/%s\n' "$task" "$(basename "$input" .in)"
      show "$input" '  < '
      for program in "$task" "$task-slow"; do
        printf '  %s:\n' "$program"
        run "$program" "$input"
      done
    done
  done
  exit 0
fi

# The example each task is shown with, and what its answer means.
featured() {
  case "$1" in
    seqcount) echo "abacaba|4 single a's, 6 choices of aba and 1 of abacaba: 11 subsequences spell a pattern word" ;;
    textpos) echo "tour|the space at 3 ends word 1 (1 3); word 2 starts at 4; after a space is inserted at 3, position 5 is word 3's first letter (3 1) and word 3's second letter is at 6" ;;
    nearest) echo "input-order|point 1 (9, 9) is nearest to point 3 (1, 1); points 2 and 3 are each other's nearest; one number per point in input order" ;;
  esac
}

failed=0
for task in seqcount textpos nearest; do
  dir=$root/examples/$task/
  entry=$(featured "$task")
  name=${entry%%|*}
  printf '=== %s and %s-slow on examples/%s/%s.in\n' "$task" "$task" "$task" "$name"
  show "$dir$name.in" '  < '
  for program in "$task" "$task-slow"; do
    printf '  %s:\n' "$program"
    run "$program" "$dir$name.in"
  done
  printf '  (%s)\n' "${entry#*|}"
  for program in "$task" "$task-slow"; do
    passed=0 total=0
    for input in "$dir"*.in; do
      example=${input%.in}
      total=$((total + 1))
      if cmake -DPROGRAM="$bin/$program" -DNAME="$program" -DEXAMPLE="$example" \
        -DWORK="$work/check" -P "$root/tests/run_example.cmake" > "$work/log" 2>&1; then
        passed=$((passed + 1))
      else
        failed=1
        sed 's/^/    /' "$work/log"
      fi
    done
    printf '  %s: %s of %s examples in examples/%s/ give the expected output and status\n' \
      "$program" "$passed" "$total" "$task"
  done
done
[ "$failed" -eq 0 ] || { echo "demo.sh: some examples failed" >&2; exit 1; }
echo "All examples pass. Every input and answer: make demo DEMO=all"
