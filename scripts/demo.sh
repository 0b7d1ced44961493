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

# The registry's lists: each task's programs, and its featured example.
registry() { python3 "$root/scripts/tasks.py" "$1"; }
programs_of() { registry programs | awk -v task="$1" '$3 == task { print $1 }'; }
if [ "$mode" = all ]; then
  registry featured | sort | while IFS='|' read -r task folder name meaning; do
    for input in "$root/$folder"/*.in; do
      printf '=== %s/%s\n' "$task" "$(basename "$input" .in)"
      show "$input" '  < '
      for program in $(programs_of "$task"); do
        printf '  %s:\n' "$program"
        run "$program" "$input"
      done
    done
  done
  exit 0
fi
registry featured > "$work/featured"
failed=0
while IFS='|' read -r task folder name meaning; do
  dir=$root/$folder/
  programs=$(programs_of "$task")
  printf '=== %s on %s/%s.in\n' "$(echo $programs | sed 's/ / and /g')" "$folder" "$name"
  show "$dir$name.in" '  < '
  for program in $programs; do
    printf '  %s:\n' "$program"
    run "$program" "$dir$name.in"
  done
  printf '  (%s)\n' "$meaning"
  for program in $programs; do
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
    printf '  %s: %s of %s examples in %s/ give the expected output and status\n' \
      "$program" "$passed" "$total" "$folder"
  done
done < "$work/featured"
[ "$failed" -eq 0 ] || { echo "demo.sh: some examples failed" >&2; exit 1; }
echo "All examples pass. Every input and answer: make demo DEMO=all"
