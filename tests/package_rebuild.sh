#!/bin/sh
# package_rebuild.sh SOURCE BUILD OUT: make package run twice. The small
# packages are made from the release build BUILD (its bin/ and the bundles of
# the list make bundle writes, read from the Makefile) into OUT/a twice and
# into OUT/b once: the second run makes no case, answer or archive again, and
# its packages (and its cache) are the clean run's, byte for byte. OUT/a stays
# for the cases that judge the packages (tests/cases/contest-judge.cases).
set -eu
source=$1 build=$2 out=$3
rm -rf "$out"
mkdir -p "$out"
tools=$(make -s --no-print-directory -C "$source" --eval 'tool-bundles: ; @echo $(TOOL_BUNDLES)' tool-bundles)
python3 -B "$source/judge/bundle.py" --include "$build/generated" --include "$build/tools/include" \
  "$out/bundle" $(python3 "$source/scripts/tasks.py" bundles) $tools
package() {
  python3 -B "$source/judge/package.py" --bin "$build/bin" --bundles "$out/bundle" --out "$out/$1" \
    --size small | tail -n 1
}
package a
second=$(package a)
echo "$second"
case $second in
  "package.py: 0 cases, answers and archives made, "*) ;;
  *) echo "package_rebuild.sh: the second run made some again"; exit 1 ;;
esac
package b
diff -r "$out/a" "$out/b"
echo "package_rebuild.sh: the second run made nothing again and wrote a clean run's bytes"
