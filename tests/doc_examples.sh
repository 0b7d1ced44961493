#!/bin/sh
# doc_examples.sh BIN_DIR DOC...: runs every example command of the documents
# (the manual pages' sources, the README) and checks its standard output. An
# example is a line "$ COMMAND", alone or behind four spaces or a tab, and
# the lines after it, up to a blank line, a "```" fence or the next example,
# are its output exactly (trailing blanks aside). COMMAND runs with sh in a
# fresh folder per document, so that one example may write a file the next
# reads, with BIN_DIR first on PATH and also reachable as build/release/bin.
# In a manual page's source (NAME.scd) a backslash escapes the next
# character, as scdoc reads it.
set -u
bin=$(cd "${1:?usage: doc_examples.sh BIN_DIR DOC...}" && pwd)
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0 ran=0
for doc in "$@"; do
  rm -rf "$work/cases" "$work/run"
  mkdir -p "$work/cases" "$work/run/build/release"
  ln -s "$bin" "$work/run/build/release/bin"
  case $doc in *.scd) scdoc=1 ;; *) scdoc=0 ;; esac
  awk -v dir="$work/cases" -v scdoc="$scdoc" '
    function close_case() { if (n) { close(cmd); close(out) } }
    function plain(s,    t, i, c) {
      if (!scdoc) return s
      t = ""
      for (i = 1; i <= length(s); i++) {
        c = substr(s, i, 1)
        if (c == "\\" && i < length(s)) c = substr(s, ++i, 1)
        t = t c
      }
      return t
    }
    /^(    |\t)?\$ / {
      close_case()
      n++
      prefix = $0; sub(/\$ .*/, "", prefix)
      cmd = dir "/" n ".cmd"; out = dir "/" n ".out"
      line = $0; sub(/^(    |\t)?\$ /, "", line)
      print plain(line) > cmd
      printf "" > out
      open = 1
      next
    }
    open && ($0 ~ /^[ \t]*$/ || $0 ~ /^[ \t]*```/) { open = 0; next }
    open {
      line = $0
      if (substr(line, 1, length(prefix)) == prefix) line = substr(line, length(prefix) + 1)
      print plain(line) > out
    }
    END { close_case() }
  ' "$doc"
  for cmd in $(ls "$work/cases" | grep '\.cmd$' | sort -n); do
    want="$work/cases/${cmd%.cmd}.out"
    (cd "$work/run" && PATH="$bin:$PATH" sh "$work/cases/$cmd") 2>"$work/err" |
      sed 's/[ \t]*$//' > "$work/got"
    ran=$((ran + 1))
    if ! sed 's/[ \t]*$//' "$want" | cmp -s - "$work/got"; then
      failed=$((failed + 1))
      echo "$doc: \$ $(cat "$work/cases/$cmd")"
      echo "--- want"; cat "$want"; echo "--- got"; cat "$work/got"
      echo "--- stderr"; head -c 1000 "$work/err"
    fi
  done
done
echo "doc_examples.sh: $ran examples, $failed failed"
[ "$ran" -gt 0 ] && [ "$failed" -eq 0 ]
