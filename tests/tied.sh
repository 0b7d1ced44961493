#!/bin/sh
# tied.sh PROGRAM: PROGRAM (textpos-slow) answers each command before it
# waits for the next one. Its input is a pipe kept open, and each answer is
# read before the next command is sent; were the answer held back, the
# program would wait for input while the test waits for the answer, until
# `timeout` ends the program and the test fails.
set -u
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkfifo "$work/in" "$work/out"
timeout 10 "$program" <"$work/in" >"$work/out" &
exec 3>"$work/in" 4<"$work/out"
# ask COMMANDS ANSWER: sends COMMANDS, then reads one line: it must be ANSWER.
ask() {
  printf '%s' "$1" >&3
  got=
  read -r got <&4
  if [ "$got" != "$2" ]; then
    echo "tied.sh: the answer read was \"$got\", not \"$2\""
    exit 1
  fi
}
ask '1 2
ab
?1 1
' '1 1'
ask '?2 1 2
' '2'
exec 3>&-
wait $!
status=$?
if [ "$status" != 0 ]; then
  echo "tied.sh: exit status $status"
  exit 1
fi
