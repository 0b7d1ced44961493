#!/bin/sh
# demo.sh BIN_DIR: runs every program on its task's bundled examples and shows
# each input (long ones shortened, unprintable bytes made visible) with the
# answer and exit status.
set -u
bin=${1:?usage: demo.sh BIN_DIR}
root=$(cd "$(dirname "$0")/.." && pwd)
for dir in "$root"/examples/*/; do
  task=$(basename "$dir")
  for input in "$dir"*.in; do
    name=$(basename "$input" .in)
    printf '=== %s/%s\n' "$task" "$name"
    size=$(wc -c < "$input")
    # cat -v shows control bytes and bytes above 127 as visible text.
    if [ "$size" -le 300 ]; then
      cat -v "$input" | sed 's/^/  < /'
    else
      head -c 200 "$input" | cat -v | sed 's/^/  < /'
      printf '\n  < ... (%s bytes in all)\n' "$size"
    fi
    for program in "$task" "$task-slow"; do
      [ -x "$bin/$program" ] || continue
      printf '  %s:\n' "$program"
      "$bin/$program" < "$input" 2>&1 | head -c 400 | cat -v | sed 's/^/    > /'
      status=$(
        "$bin/$program" < "$input" > /dev/null 2>&1
        echo $?
      )
      printf '    (exit status %s)\n' "$status"
    done
  done
done
