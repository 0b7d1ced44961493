#!/usr/bin/env python3
"""package_check.py: runs every submission of every problem package on every
test case as a judge does, and prints a verdict table per package.

    package_check.py PACKAGES_DIR... [--jobs N]

Each folder PACKAGES_DIR/TASK/ is a package, read by the one format of
formats.py that recognises it (legacy.py, v2025.py: the settings, the cases,
the validators and each submission's expected verdict, a formats.Package),
every package before any is judged; one no format reads, or that holds a
link out of itself or to a folder, fails there. Then for each, by the
check's concerns (check_layout.py, check_judging.py, check_traps.py,
check_reproduction.py, check_rendering.py):

- it has a statement, an input validator, an accepted submission, a secret
  case (each with its answer) and, for custom validation, an output
  validator, and no source of it includes a header from outside: else
  nothing of it is built or run;
- every name in the package is one the format allows, and every file but
  the cases' and the figures is UTF-8 text with LF line ends, the last line
  ended too;
- every input of data/ but data/invalid_input/ passes the input validator
  (exit 42), and every input of data/invalid_input/ is rejected by it (43);
- every judge's answer, in form, and every output of data/valid_output/, is accepted
  and every output of data/invalid_output/ rejected by the output validator
  (or by token comparison);
- where the package says how its cases were made
  (generators/generators.yaml), every case of data/ is named there and made
  again byte for byte;
- its visualizers build and draw the first case, the output visualizer the
  team's output it is given, not the judge's answer;
- every statement and solution renders with pdflatex, wrapped as a judge
  wraps them, with no error, missing glyph, line into the margin or
  reference to nothing.

Every validator and generator is compiled with `g++ -O2 -std=gnu++23
-static`; a visualizer is built by its own `build` script. The submissions
are judged as contest-judge judges any (judging.py: built with the same
line, N cases at a time, each within the package's limits), the accepted
ones first. The time limit is the one the package states
(limits.time_limit), or else their slowest CPU time on any case times
limits.time_multiplier of problem.yaml (default 5), rounded up to whole
seconds. Every other submission runs each case with twice that limit
before it is stopped, on the default 8 MiB stack and within limits.memory
(MB) and limits.output (MiB); its output is judged by token comparison, or
by the package's output validator for `validation: custom`. A case is AC,
WA, TLE (CPU time over the limit) or RTE (a non-zero exit or a signal). The
verdict table has a line a case, each submission's verdict and CPU time on
it, and a line a submission: its verdict, the first case that is not AC
(`sample 2`, `secret/03-corners`) with the judge's message, and whether it
is the one its folder expects.

In the 2025-09 version every submission runs every case: each case's
verdict must be one its folder permits, and one case's at least one it
requires (accepted: AC only; wrong_answer: AC or WA, a WA at least;
time_limit_exceeded and run_time_error likewise). The stated limit must be
at least the slowest case of each submission that may not run out of time
times ac_to_time_limit, and at most the slowest case of each that must,
divided by time_limit_to_tle. In the legacy version a submission's verdict
is its first case's that is not AC, and a judge stops there, but a
submission expected to run out of time runs every case and must be right
wherever it finishes. In both, a wrong answer must be caught by a secret
case, not by the samples alone, and (check_traps.py) be accepted on every
sample, wrong on the trap its first comment lines name, and within the time
limit, without a crash, on every case.

What it builds and writes goes to a temporary folder of its own.

Exits 1 when any of this fails, two inputs are the same, an answer is above
half the output limit (limits.output, MiB, default 8), or PACKAGES_DIR/TASK.zip
does not hold the folder's files byte for byte.
"""

import argparse
import concurrent.futures
import glob
import os
import sys
import tempfile
import time

import check_judging
import check_layout
import check_rendering
import check_reproduction
import check_traps
import folder
import formats
import judging

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402


def check(top, package, jobs):
    """The problems of the package folder TOP, read as PACKAGE, its rows
    (check_judging.every's), its time limit and how it came to be. What it
    builds and writes goes to a temporary folder of its own, removed when it
    ends."""
    problems = check_layout.layout_problems(package, top) + folder.archive_problems(top)
    # Nothing of a package that lacks a part a judge needs, or reaches out of
    # itself, is built or run.
    unfit = check_layout.required_problems(package, top)
    unfit += check_layout.include_problems(package, top)
    if unfit:
        return problems + unfit, [], 0, ""
    problems = check_layout.verifier_warnings(package, top) + problems
    with tempfile.TemporaryDirectory(prefix="package-check-") as work:
        # The generators and visualizers are programs of their own to build
        # and run: beside the judging, which they do not touch, so that the
        # check takes little longer for them.
        side = concurrent.futures.ThreadPoolExecutor(1)
        extra = side.submit(
            lambda: check_reproduction.reproduction_problems(package, top, work)
            + check_reproduction.visualizer_problems(package, top, work)
            + check_rendering.render_problems(package, top, work)
        )
        side.shutdown(wait=False)
        try:
            found, validator = check_judging.validator_problems(package, top, work)
            problems += found
            if package.validation == "custom" and validator is None:
                return problems + extra.result(), [], 0, ""
            rows, limit, how = check_judging.every(package, validator, work, jobs)
        except ValueError as e:  # the output validator neither accepts nor rejects
            return problems + [str(e)] + extra.result(), [], 0, ""
        if package.time_limit:
            problems += check_judging.limit_problems(package, rows, limit)
        problems += [judging.summary(s, r) for s, r in rows if not judging.expected(s, r)]
        problems += check_traps.trap_problems(package, rows, validator, limit, work, jobs)
        return problems + extra.result(), rows, limit, how


def read(top, loaded):
    """The Package at TOP, or the one-line problem why it is none: a link
    that leaves it, which nothing is read through, or what its format's
    reader refuses."""
    links = folder.links(top)
    if links:
        more = " (and %d more)" % (len(links) - 1) if len(links) > 1 else ""
        return None, "%s: %s%s" % (os.path.basename(top.rstrip("/")), links[0], more)
    try:
        return formats.read(top, formats.recognise(top, loaded)), None
    except ValueError as e:  # a file no format reads, or a format's fault
        return None, "%s: %s" % (os.path.basename(top.rstrip("/")), e)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("dirs", nargs="+", metavar="PACKAGES_DIR", help="a folder of packages")
    cli.jobs(p, "cases run at a time")
    args = p.parse_args()
    try:
        loaded = formats.load()
    except ValueError as e:
        sys.exit("package_check.py: %s" % e)
    tops = []
    for where in args.dirs:
        found = sorted(d for d in glob.glob(os.path.join(where, "*")) if os.path.isdir(d))
        if not found:
            sys.exit("package_check.py: no packages in %s; run make package" % where)
        tops += found
    start = time.monotonic()
    # Every package read before any is judged, so that one no format reads
    # fails at once.
    packages = [(top,) + read(top, loaded) for top in tops]
    failed = False
    for top, package, why in packages:
        problems, rows, limit, how = [why], [], 0, ""
        if package:
            problems, rows, limit, how = check(top, package, args.jobs)
            print()
            for line in judging.report(top, package, rows, limit, how):
                print(line)
        else:
            print("\n%s: not read" % top)
        for p in problems:
            print("FAIL: %s" % p)
        failed = failed or bool(problems)
    print(
        "\npackage check: %s in %.0f s"
        % ("FAILED" if failed else "every verdict as expected", time.monotonic() - start)
    )
    return 1 if failed else 0


if __name__ == "__main__":
    cli.run(main)
