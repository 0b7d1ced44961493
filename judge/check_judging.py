"""check_judging.py: the package check's judging (package_check.py): the
validators on every input and output the package holds, every submission of
the package judged as contest-judge judges any (judging.py), and the stated
time limit against the times measured.
"""

import os
import subprocess

import judging
from judging import build, judged


def every(package, validator, work, jobs):
    """Every submission of PACKAGE built and judged (judging.judge_all), JOBS
    cases at a time, by the limit the package states, or else the one its
    accepted submissions infer. Returns the rows (judging.Submission, Run),
    the limit and how it came to be."""
    subs = judging.prepare_all(
        [
            (os.path.join(os.path.basename(os.path.dirname(source)), file), verdict, source)
            for verdict, file, source in package.submissions
        ],
        work,
        jobs,
    )
    return judging.judge_all(
        package, validator, subs, work, jobs, accepted=[s for s in subs if s.verdict == "AC"]
    )


def limit_problems(package, rows, limit):
    """How the stated time limit fails the times measured (ROWS, as every()
    gives them): every submission that may not run out of time bounds it
    from below, its slowest case times the multiplier; every one that must,
    from above, its slowest case divided by time_limit_to_tle."""
    problems = []
    for s, r in rows:
        if r.verdict == "CE":  # no runs, no times
            continue
        permitted, required = package.expected[s.verdict]
        if "TLE" not in permitted and r.longest * package.time_multiplier > limit:
            problems.append(
                "%s: the time limit %g s is below its slowest case, %.2f s, times %g"
                % (s.name, limit, r.longest, package.time_multiplier)
            )
        if "TLE" in required and r.longest < limit * package.time_limit_to_tle:
            problems.append(
                "%s: its slowest case, %.2f s, is under the time limit %g s times %g"
                % (s.name, r.longest, limit, package.time_limit_to_tle)
            )
    return problems


def validator_problems(package, top, work):
    """How the package's validators fail its inputs and outputs: an input of
    a case or of an output to be judged that the input validator does not
    accept (42), an input to be rejected that it does not reject (43); where
    validation is custom, a judge's answer the output validator does not
    accept against itself (in form, at least: a wrong but well-formed one
    shows up as the accepted program's failure instead), and an output it
    does not judge as its folder says. Returns the problems and the built
    output validator (None: token comparison, or one that does not compile,
    which is a problem)."""
    problems, binaries = [], []
    for v in package.input_validators:
        binary, why = build(v, work)
        if binary is None:
            problems.append("%s does not compile: %s" % (v, why))
        else:
            binaries.append(binary)

    def status(binary, path):
        with open(path, "rb") as f:
            return subprocess.run([binary], stdin=f, capture_output=True)

    for case in package.cases + [c for c, _ in package.outputs]:
        for binary in binaries:
            r = status(binary, case + ".in")
            if r.returncode != 42:
                problems.append(
                    "%s.in fails the input validator (status %d): %s"
                    % (
                        os.path.relpath(case, top),
                        r.returncode,
                        r.stderr.decode(errors="replace").strip(),
                    )
                )
    for path in package.invalid_inputs:
        for binary in binaries:
            r = status(binary, path)
            if r.returncode != 43:
                problems.append(
                    "%s passes the input validator (status %d, not 43)"
                    % (os.path.relpath(path, top), r.returncode)
                )
    validator = None
    if package.validation == "custom":
        validator, why = build(package.output_validators[0], work)
        if validator is None:
            return problems + ["the output validator does not compile: %s" % why], None
        for case in package.cases + [c for c, _ in package.outputs]:
            feedback = os.path.join(work, os.path.basename(case) + ".ans.feedback")
            if judged(validator, case, case + ".ans", feedback)[0] != "AC":
                problems.append(
                    "%s.ans is rejected by the output validator" % os.path.relpath(case, top)
                )
    for case, accept in package.outputs:
        verdict, _ = judged(
            validator, case, case + ".out", os.path.join(work, os.path.basename(case) + ".feedback")
        )
        if verdict != ("AC" if accept else "WA"):
            problems.append(
                "%s.out is %s by the output validator"
                % (os.path.relpath(case, top), "rejected" if accept else "accepted")
            )
    return problems, validator
