"""check_traps.py: the package check's rules for its wrong answers
(package_check.py). A wrong answer stands for a team's program that passes
what a team can see and fails where the data sets a trap for it, and is
wrong there alone: one with a second fault, or one too slow, tells a judge
nothing about the data. Each names its trap in its first comment lines,

    // ... Its trap: the secret case NAME.

NAME a secret case's name with or without its size (the small and the full
package name the case alike, 12-pattern-word for 12-pattern-word-1023 and
12-pattern-word-65535). It must be accepted on every sample, wrong on its
trap, and within the time limit, without a crash, on every case.
"""

import concurrent.futures
import os
import re
import tempfile

import check_layout
import judging

# The sentence that names a wrong answer's trap.
TRAP = re.compile(r"\bIts trap: the secret case ([A-Za-z0-9_][A-Za-z0-9_.-]*[A-Za-z0-9_])")


def opening(source):
    """The comment lines a C++ source opens with, as one line of text."""
    lines = []
    with open(source, encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.lstrip().startswith("//"):
                break
            lines.append(line.lstrip()[2:].strip())
    return " ".join(lines)


def trap(package, name):
    """The secret case NAME names: the one of that name, or of that name and
    a size; None for none."""
    pattern = re.compile(re.escape(name) + r"(-[0-9]+)?")
    found = [
        c
        for c in package.cases
        if check_layout.secret(c) and pattern.fullmatch(os.path.basename(c))
    ]
    return found[0] if len(found) == 1 else None


def trap_problems(package, rows, validator, limit, work, jobs):
    """How the wrong answers of ROWS (check_judging.every's) break the rules
    above, each judged with the time LIMIT and the built output VALIDATOR.
    What a submission's run has judged already is read from it (the 2025-09
    version runs every case); where the package's judging stops at its first
    case that is not accepted (the legacy version), the cases it left are
    run here, for the time and the crash every case must be free of."""
    sources = {
        os.path.join(os.path.basename(os.path.dirname(source)), file): source
        for verdict, file, source in package.submissions
        if verdict == "WA"
    }
    samples = [c for c in package.cases if not check_layout.secret(c)]
    problems, runs = [], []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for s, r in rows:
            if s.verdict != "WA" or s.command is None:
                continue
            named = TRAP.search(opening(sources[s.name]))
            caught = named and trap(package, named.group(1))
            if not named:
                problems.append(
                    "%s names no trap in its first comment lines (Its trap: the secret case NAME.)"
                    % s.name
                )
            elif not caught:
                problems.append(
                    "%s: its trap, the secret case %s, is no case of data/secret"
                    % (s.name, named.group(1))
                )
            done = dict(zip(package.cases, r.results))
            # Each submission's files in a folder of its own, as judging's.
            own = tempfile.mkdtemp(prefix="trap-", dir=work)
            results = {}
            for case in package.cases if package.expected is None else samples + [caught]:
                if case and case not in results:
                    results[case] = done.get(case) or pool.submit(
                        judging.judge_case, package, validator, s.command, case, limit, own
                    )
            runs.append((s.name, caught, results))
        for file, caught, results in runs:
            verdicts = {
                case: (r if isinstance(r, judging.Result) else r.result()).verdict
                for case, r in results.items()
            }
            failed = [
                "%s on %s" % (verdicts[c], judging.spoken(c))
                for c in samples
                if verdicts[c] != "AC"
            ]
            if failed:
                problems.append(
                    "%s: %s: a wrong answer must pass every sample" % (file, ", ".join(failed))
                )
            if caught and verdicts[caught] != "WA":
                problems.append(
                    "%s: %s on its trap, %s" % (file, verdicts[caught], judging.spoken(caught))
                )
            slow = [
                "%s on %s" % (v, judging.spoken(c))
                for c, v in verdicts.items()
                if v in ("TLE", "RTE") and c != caught and c not in samples
            ]
            if slow:
                problems.append(
                    "%s: %s: a wrong answer must run within the time limit, without a crash, on "
                    "every case" % (file, ", ".join(slow))
                )
    return problems
