"""check_judging.py: the package check's judging (package_check.py): the
validators on every input and output the package holds, every submission run
as a judge runs it, and the stated time limit against the times measured.

judge() judges any one submission of a package, built by build(); every()
judges them all, the accepted ones first, for the limit they set.
"""

import concurrent.futures
import dataclasses
import math
import os
import subprocess
import time

COMPILE = ["g++", "-O2", "-std=gnu++23", "-static"]
STACK = 8 << 20
# How long an accepted submission may take on a case while it shows how long
# it takes, before a package states or a judge infers the limit.
ACCEPTED_SECONDS = 60.0


def build(source, work):
    """The binary of a one-file source, or None with the compiler's message."""
    out = os.path.join(
        work, "%s_%s" % (os.path.basename(os.path.dirname(source)), os.path.basename(source)[:-4])
    )
    r = subprocess.run(COMPILE + ["-o", out, source], capture_output=True, text=True)
    return (out, "") if r.returncode == 0 else (None, r.stderr.strip())


def execute(cmd, stdin_path, stdout_path, seconds, memory_mb):
    """(status, CPU seconds, stopped) of one run with the judge's limits; it
    is stopped once it has run for twice the time limit.

    The limits are set by prlimit(1), which execs the submission in its own
    process: the status and the CPU time waited for are the submission's
    (prlimit's own exec adds about a millisecond). Setting them between
    fork and exec from Python (preexec_fn) is unsafe in a thread pool."""
    address = int(memory_mb) << 20
    cpu = math.ceil(2 * seconds)
    cmd = [
        "prlimit",
        "--stack=%d" % STACK,
        "--as=%d" % address,
        "--cpu=%d:%d" % (cpu, cpu + 1),
        "--",
    ] + cmd
    with open(stdin_path, "rb") as fin, open(stdout_path, "wb") as fout:
        p = subprocess.Popen(cmd, stdin=fin, stdout=fout, stderr=subprocess.DEVNULL)
        start = time.monotonic()
        stopped = False
        while True:
            pid, status, usage = os.wait4(p.pid, os.WNOHANG)
            if pid:
                p.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
                break
            if time.monotonic() - start > 2 * seconds + 5:  # should the CPU limit not bite
                p.kill()
                stopped = True
            time.sleep(0.005)
    return p.returncode, usage.ru_utime + usage.ru_stime, stopped


def same_tokens(a_path, b_path):
    with open(a_path, "rb") as a, open(b_path, "rb") as b:
        return a.read().split() == b.read().split()


def judged(validator, case, out, feedback):
    """AC or WA: the output OUT of CASE (a path without .in and .ans) as the
    built output VALIDATOR judges it, its feedback folder FEEDBACK (made
    here), or by token comparison where VALIDATOR is None."""
    if validator is None:
        return "AC" if same_tokens(out, case + ".ans") else "WA"
    os.makedirs(feedback, exist_ok=True)
    with open(out, "rb") as team:
        r = subprocess.run(
            [validator, case + ".in", case + ".ans", feedback + "/"],
            stdin=team,
            capture_output=True,
        )
    if r.returncode not in (42, 43):
        raise SystemExit(
            "package_check.py: the output validator fails on %s (status %d): %s"
            % (case, r.returncode, r.stderr.decode(errors="replace").strip())
        )
    return "AC" if r.returncode == 42 else "WA"


def judge_case(package, validator, binary, case, limit, work):
    """AC, WA, TLE or RTE, and the CPU time, of one run."""
    out = os.path.join(work, "%s.%s.out" % (os.path.basename(binary), os.path.basename(case)))
    status, cpu, stopped = execute([binary], case + ".in", out, limit, package.memory)
    if stopped or cpu > limit:
        return "TLE", cpu
    if status != 0:
        return "RTE", cpu
    return judged(validator, case, out, out + ".feedback"), cpu


@dataclasses.dataclass(frozen=True)
class Run:
    """A submission judged: its verdict (CE when it does not compile), the
    case it comes from, its slowest CPU time up to the limit, the cases run,
    its faults against its folder's rules, and its slowest CPU time however
    long it ran."""

    verdict: str
    at: str
    slowest: float
    count: int
    faults: list
    longest: float


def judge(package, validator, binary, verdict, limit, work):
    """The Run of the submission BINARY expected to get VERDICT, on every
    case of PACKAGE (a formats.Package) with the time LIMIT, its outputs
    judged by the built output VALIDATOR (None: token comparison).

    Where the package states what each of its folders permits and requires
    (the 2025-09 version: every case's verdict must be one the folder
    permits, and one case at least one it requires), every case runs; in the
    legacy version a judge stops at the first case that is not AC, but a
    submission expected to run out of time runs every case and must be right
    wherever it finishes, and a wrong answer runs on past the samples, since
    the secret data must catch it too."""
    if package.expected:
        (permitted, required), every = package.expected[verdict], True
    else:
        every = verdict == "TLE"
        permitted, required = ({"AC", "TLE"} if every else None), set()
    found, at, slowest, longest, faults, count = "AC", "", 0.0, 0.0, [], 0
    seen, secret_caught = set(), False
    for case in package.cases:
        v, cpu = judge_case(package, validator, binary, case, limit, work)
        count += 1
        seen.add(v)
        slowest, longest = max(slowest, min(cpu, limit)), max(longest, cpu)
        if permitted is not None and v not in permitted:
            faults.append("%s on %s" % (v, os.path.basename(case)))
        if v != "AC":
            name, secret = (
                os.path.basename(case),
                os.path.basename(os.path.dirname(case)) == "secret",
            )
            if found == "AC":
                found, at = v, name
            elif secret and not secret_caught:
                at += " (secret: %s)" % name
            secret_caught = secret_caught or secret
        if found != "AC" and not every and (secret_caught or verdict != "WA"):
            break
    if required and not seen & required:
        faults.append("no case is %s" % " or ".join(sorted(required)))
    if verdict == "WA" and not secret_caught:
        faults.append("no secret case catches it")
    return Run(found, at, slowest, count, faults, longest)


def every(package, validator, work, jobs):
    """Every submission of PACKAGE built and judged, JOBS at a time: the
    accepted ones first, with room to show how long they take, then the
    others with the limit the package states, or else the accepted ones'
    slowest case times its multiplier, rounded up to whole seconds. Returns
    the rows (each submission as a dict of verdict, file, binary and the
    compiler's message, and its Run) and the limit."""
    subs = []
    for verdict, file, source in package.submissions:
        binary, why = build(source, work)
        subs.append({"verdict": verdict, "file": file, "binary": binary, "why": why})
    rows = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:

        def run_all(group, limit):
            futures = [
                (s, pool.submit(judge, package, validator, s["binary"], s["verdict"], limit, work))
                for s in group
                if s["binary"]
            ]
            for s in group:
                if not s["binary"]:
                    rows.append((s, Run("CE", "", 0.0, 0, [s["why"].splitlines()[0]], 0.0)))
            for s, f in futures:
                rows.append((s, f.result()))

        run_all([s for s in subs if s["verdict"] == "AC"], ACCEPTED_SECONDS)
        slowest = max([r.slowest for s, r in rows if r.verdict == "AC"] or [0.0])
        limit = package.time_limit or float(max(1, math.ceil(slowest * package.time_multiplier)))
        run_all([s for s in subs if s["verdict"] != "AC"], limit)
    return rows, limit


def limit_problems(package, rows, limit):
    """How the stated time limit fails the times measured (ROWS, as every()
    gives them): every submission that may not run out of time bounds it
    from below, its slowest case times the multiplier; every one that must,
    from above, its slowest case divided by time_limit_to_tle."""
    problems = []
    for s, r in rows:
        if r.verdict == "CE":  # no runs, no times
            continue
        permitted, required = package.expected[s["verdict"]]
        if "TLE" not in permitted and r.longest * package.time_multiplier > limit:
            problems.append(
                "%s: the time limit %g s is below its slowest case, %.2f s, times %g"
                % (s["file"], limit, r.longest, package.time_multiplier)
            )
        if "TLE" in required and r.longest < limit * package.time_limit_to_tle:
            problems.append(
                "%s: its slowest case, %.2f s, is under the time limit %g s times %g"
                % (s["file"], r.longest, limit, package.time_limit_to_tle)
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
            if judged(validator, case, case + ".ans", feedback) != "AC":
                problems.append(
                    "%s.ans is rejected by the output validator" % os.path.relpath(case, top)
                )
    for case, accept in package.outputs:
        verdict = judged(
            validator, case, case + ".out", os.path.join(work, os.path.basename(case) + ".feedback")
        )
        if verdict != ("AC" if accept else "WA"):
            problems.append(
                "%s.out is %s by the output validator"
                % (os.path.relpath(case, top), "rejected" if accept else "accepted")
            )
    return problems, validator
