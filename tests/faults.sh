#!/bin/sh
# faults.sh PROGRAM NAME LIMITS INPUT: runs the built program NAME against the
# faults of the machine it runs on: a directory as standard input, a full
# device and a closed standard output (on INPUT, an input with an answer),
# and (unless LIMITS is "no") inputs too large for an address-space limit. Each run must end with status 1 and one
# line on standard error, having written only the answers made before.
set -u
program=$1 name=$2 limits=$3 input=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# check CASE ERR [OUT]: the last run's status, standard error and output.
check() {
  printf '%s\n' "$2" >"$work/want.err"
  if [ $# -ge 3 ]; then printf '%s' "$3" >"$work/want.out"; else : >"$work/want.out"; fi
  if [ "$status" != 1 ] || ! cmp -s "$work/err" "$work/want.err" ||
    ! cmp -s "$work/out" "$work/want.out"; then
    echo "$name, $1: status $status (expected 1)"
    echo "--- standard error"; head -c 300 "$work/err"
    echo "--- expected"; cat "$work/want.err"
    echo "--- standard output"; head -c 300 "$work/out"; echo
    echo "--- expected"; cat "$work/want.out"; echo
    failed=1
  fi
}

# run LIMIT: the program on $work/in, under an address-space limit in KiB.
run() {
  (ulimit -v "$1" && exec "$program" <"$work/in" >"$work/out" 2>"$work/err")
  status=$?
}

cp "$input" "$work/in"

"$program" </ >"$work/out" 2>"$work/err"
status=$?
check "a directory as standard input" "$name: cannot read standard input: Is a directory"
: >"$work/out"
"$program" <"$work/in" >/dev/full 2>"$work/err"
status=$?
check "a full device as standard output" "$name: cannot write standard output: No space left on device"
"$program" <"$work/in" >&- 2>"$work/err"
status=$?
check "standard output closed" "$name: cannot write standard output: Bad file descriptor"

# The address sanitizer cannot run under an address-space limit.
[ "$limits" = no ] && exit $failed

case $name in
  seqcount)
    head -c 50000000 /dev/zero | tr '\0' a >"$work/in"
    run 200000
    check "a 5e7-byte string under 200000 KiB" "seqcount: out of memory for the string"
    ;;
  seqcount-slow)
    head -c 50000000 /dev/zero | tr '\0' a >"$work/in"
    run 60000
    check "a 5e7-byte string under 60000 KiB" \
      "seqcount-slow: the string has 50000000 characters, more than the limit of 30"
    ;;
  textpos)
    { echo 2000000 1; yes abcd | head -n 2000000 | tr '\n' ' '; echo '?1 1'; } >"$work/in"
    run 200000
    check "2e6 words under 200000 KiB" "textpos: out of memory for the text"
    # The text fits, but not the room for insertions: the first answer is
    # made before the pool must grow past the limit.
    { echo 1000000 2000000000; yes abcd | head -n 1000000 | tr '\n' ' '; echo '?1 6 + 1 z ?1 1'; } \
      >"$work/in"
    run 200000
    check "an insertion past 200000 KiB" "textpos: out of memory for the text" "2 1
"
    ;;
  textpos-slow)
    { printf '1 3 '; head -c 16000000 /dev/zero | tr '\0' a; echo ' ?1 1 + 1 z ?1 1'; } >"$work/in"
    # The limit lets either standard library read the text, not copy it.
    run 48000
    check "the copy of an edit past 48000 KiB" "textpos-slow: out of memory for the text" "1 1
"
    ;;
  nearest*)
    echo 40000000 >"$work/in"
    run 200000
    check "40000000 points under 200000 KiB" "$name: out of memory for 40000000 points"
    ;;
esac
exit $failed
