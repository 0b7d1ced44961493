#!/bin/sh
# new-task-check.sh: the experiment CONTRIBUTING.md's "Adding a task" promises,
# in a scratch copy of the work tree as it stands (every file git knows or
# would add, committed or not) under $TMPDIR: `make new-task NAME=toy`, a
# second one refused; the copy formatted as make format-check wants; the
# release preset configured and only what the toy's tests need built (its
# targets, the tools, the programs and pages an install holds, the judge and
# guard tests), then the toy's tests (ctest -R toy) and the tests of every
# task that take it in; its small packages made and checked; and each
# promise of a failure kept: configure stops without the toy's page, and the
# parts test names its edge table when it is gone. JOBS (default 4) jobs at a
# time. Prints each step's time; the copy is removed when every step passes,
# kept (its path printed) when one fails.
set -eu
cd "$(dirname "$0")/.."
jobs=${JOBS:-4}
name=toy
work=$(mktemp -d "${TMPDIR:-/tmp}/new-task-check.XXXXXX")
tree=$work/tree
passed=no
trap '[ "$passed" = yes ] && rm -rf "$work" || echo "new-task-check: failed; the copy is kept in $tree" >&2' EXIT
begin=$(date +%s)
step() { echo "new-task-check: $* ($(($(date +%s) - begin)) s)"; }
fail() { echo "new-task-check: $*" >&2; exit 1; }

step "copying the work tree to $tree"
mkdir "$tree"
# A deleted file git still knows is left out (tar warns, and goes on).
git ls-files -z --cached --others --exclude-standard |
  tar --null --ignore-failed-read -T - -cf - | tar -xf - -C "$tree"
cd "$tree"
# Its own repository, for the Makefile's lists of the files git knows.
git init -q . && git add -A

step "make new-task NAME=$name"
make -s new-task NAME=$name
if make -s new-task NAME=$name 2>"$work/again" >/dev/null; then
  fail "a second make new-task NAME=$name was not refused"
fi
grep -q "^new-task.py: the task $name exists" "$work/again" ||
  fail "a second make new-task NAME=$name: $(cat "$work/again")"
git add -A
make -s format-check

step "configuring and building what $name's tests need"
cmake --preset release >"$work/configure.log" || { cat "$work/configure.log"; exit 1; }
cmake --build --preset release -j "$jobs" --target "$name" "$name-slow" "${name}_test" \
  "$name-input-validator" contest-gen contest-validate contest-stress shipped judge_test \
  guard_test >"$work/build.log" || { tail -n 40 "$work/build.log"; exit 1; }

step "ctest: $name's tests and the tests of every task"
ctest --preset release -j "$jobs" --output-on-failure \
  -R "$name|^new-task\.|^judge\.InputValidator\.EveryTasksEdges$|^guard\.Faults\.|^install$|^uninstall$|^doc\.examples$|^stack\.programs$|^python\.(bundle_test\.Bundles|package_test|new_task_test)$" \
  >"$work/ctest.log" || { grep -v "^ *Start\|Passed" "$work/ctest.log"; exit 1; }
grep "tests passed" "$work/ctest.log"

step "$name's small packages, made and checked"
make -s bundle >/dev/null
python3 judge/package.py --bin build/release/bin --bundles build/bundle --out build/new-task \
  --size small --task "$name" >/dev/null
# Each format's folder, as the Makefile's package-check names them (the cache
# beside them is no package).
python3 judge/package_check.py $(python3 judge/formats.py folders --size small | sed 's|^|build/new-task/|') \
  --jobs "$jobs"

step "the failures Adding a task promises"
mv "man/$name.1.scd" "$work/page"
if cmake --preset release >/dev/null 2>"$work/configure.err"; then
  fail "configure went on without man/$name.1.scd"
fi
grep -q "no manual page covers $name, $name-slow: add man/$name.1.scd" "$work/configure.err" ||
  fail "configure without man/$name.1.scd: $(cat "$work/configure.err")"
mv "$work/page" "man/$name.1.scd"
mv "judge/$name/edges.txt" "$work/edges"
if python3 scripts/new-task.py --check >"$work/parts.out"; then
  fail "the parts test passed without judge/$name/edges.txt"
fi
grep -q "^new-task.py: $name has no judge/$name/edges.txt: " "$work/parts.out" ||
  fail "the parts test without judge/$name/edges.txt: $(cat "$work/parts.out")"
mv "$work/edges" "judge/$name/edges.txt"

passed=yes
step "passed"
