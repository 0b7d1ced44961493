"""judging.py: a submission judged on a package's cases as a judge judges it,
the one way both make package-check (check_judging.py, a package's own
submissions) and contest-judge (run.py, any) judge one.

A submission is a C++ source, built with the judges' line (COMPILE), a
Python source, run by python3, or a command line, run by /bin/sh -c; each
runs in the current folder. Each case runs under the package's limits: CPU
time (stopped at twice the limit), memory (the address space), output (every
file it writes, standard output among them) and an 8 MiB stack. Its output is
judged by the built output validator, or by token comparison where there is
none. judge() gives a submission's Run over the cases, held to the verdict
it is expected to get; judge_all() judges many, N cases at a time, with the
time limit stated or inferred; report() is the verdict table.
"""

import concurrent.futures
import dataclasses
import math
import os
import shutil
import signal
import subprocess
import tempfile
import threading
import time

COMPILE = ["g++", "-O2", "-std=gnu++23", "-static"]
PYTHON = "python3"
STACK = 8 << 20
VERDICTS = ("AC", "WA", "TLE", "RTE")
# How long an accepted submission may take on a case while it shows how long
# it takes, before a judge infers the limit from it.
ACCEPTED_SECONDS = 60.0
# A message as a line of the report shows it.
SHORT = 100
# What a Python source is checked by before it runs: a syntax error is a
# compile error, as a judge that compiles Python reports it.
SYNTAX = "import sys; compile(open(sys.argv[1], 'rb').read(), sys.argv[1], 'exec')"


@dataclasses.dataclass(frozen=True)
class Submission:
    """A submission ready to run: its name in the report, the verdict it is
    expected to get, and its command line (None when it does not build, why
    then the compiler's line)."""

    name: str
    verdict: str
    command: list | None
    why: str = ""


def build(source, work, out=None):
    """The binary of a one-file C++ source, WORK/FOLDER_NAME (or OUT), or None
    with the compiler's message."""
    if out is None:
        folder, name = os.path.split(source)
        out = os.path.join(work, "%s_%s" % (os.path.basename(folder), os.path.splitext(name)[0]))
    r = subprocess.run(COMPILE + ["-o", out, source], capture_output=True, text=True)
    return (out, "") if r.returncode == 0 else (None, r.stderr.strip())


def first_error(message):
    """The line of a compiler's MESSAGE that names the error."""
    lines = message.splitlines() or [""]
    return next((line for line in lines if "error" in line.lower()), lines[0])[:SHORT]


def prepare(name, verdict, source, work, index):
    """The Submission NAME of the file SOURCE (.cpp: built into WORK, as its
    INDEX-th submission; .py: its syntax checked), expected to get VERDICT."""
    source = os.path.abspath(source)
    if source.endswith(".py"):
        r = subprocess.run([PYTHON, "-c", SYNTAX, source], capture_output=True, text=True)
        if r.returncode != 0:
            return Submission(name, verdict, None, (r.stderr.strip().splitlines() or [""])[-1])
        return Submission(name, verdict, [PYTHON, source])
    binary, why = build(source, work, os.path.join(work, "%02d-binary" % index))
    return Submission(name, verdict, [binary] if binary else None, first_error(why))


def prepare_all(given, work, jobs):
    """The Submission of each (name, verdict, source) of GIVEN, JOBS built at
    a time, in the order given."""
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        return list(pool.map(lambda x: prepare(*x[1], work, x[0]), enumerate(given)))


def command(text, verdict):
    """The Submission of a command line, run by /bin/sh -c, named by it on
    one line."""
    return Submission("; ".join(text.splitlines()), verdict, ["/bin/sh", "-c", text])


# The runs under way, by process, so that an interrupted judge stops them:
# each runs in a process group of its own, which its judge kills.
RUNNING = set()
RUNNING_LOCK = threading.Lock()


def kill(p):
    try:
        os.killpg(p.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


def stop():
    """Every run under way killed, with whatever it started."""
    with RUNNING_LOCK:
        for p in RUNNING:
            kill(p)


def execute(cmd, stdin_path, stdout_path, stderr_path, seconds, memory_mb, output_mib):
    """(status, CPU seconds, stopped) of one run with the judge's limits; it
    is stopped once it has run for twice the time limit.

    The limits are set by prlimit(1), which execs the submission in its own
    process: the status and the CPU time waited for are the submission's
    (prlimit's own exec adds about a millisecond). Setting them between
    fork and exec from Python (preexec_fn) is unsafe in a thread pool. The
    run is a process group of its own, killed whole when it is stopped and
    when it ends, so that nothing a command started outlives it."""
    cpu = math.ceil(2 * seconds)
    cmd = [
        "prlimit",
        "--stack=%d" % STACK,
        "--as=%d" % (int(memory_mb) << 20),
        "--cpu=%d:%d" % (cpu, cpu + 1),
        # A byte past the limit, so that an output over it shows as one.
        "--fsize=%d" % (int(output_mib * (1 << 20)) + 1),
        "--",
    ] + cmd
    with (
        open(stdin_path, "rb") as fin,
        open(stdout_path, "wb") as fout,
        open(stderr_path, "wb") as ferr,
    ):
        p = subprocess.Popen(cmd, stdin=fin, stdout=fout, stderr=ferr, start_new_session=True)
        with RUNNING_LOCK:
            RUNNING.add(p)
        start = time.monotonic()
        stopped = False
        try:
            # Waited for without reaping it, so that its group's number stays
            # its own until the group is killed below.
            while not os.waitid(os.P_PID, p.pid, os.WEXITED | os.WNOHANG | os.WNOWAIT):
                if not stopped and time.monotonic() - start > 2 * seconds + 5:
                    kill(p)  # should the CPU limit not bite: a run asleep, or a command's children
                    stopped = True
                time.sleep(0.005)
        finally:
            kill(p)
            _, status, usage = os.wait4(p.pid, 0)
            p.returncode = os.waitstatus_to_exitcode(status)  # reaped here, not by Popen
            with RUNNING_LOCK:
                RUNNING.discard(p)
    return p.returncode, usage.ru_utime + usage.ru_stime, stopped


def shown(token):
    """A token as a message quotes it: its bytes as text, long ones cut."""
    text = token.decode("utf-8", errors="replace")
    return repr(text if len(text) <= 20 else text[:17] + "...")


def compare(out_path, ans_path):
    """How the output OUT_PATH differs from the answer ANS_PATH token by
    token, whitespace aside, in one line; '' when it does not."""
    with open(out_path, "rb") as a, open(ans_path, "rb") as b:
        out, ans = a.read().split(), b.read().split()
    for i, (x, y) in enumerate(zip(out, ans), 1):
        if x != y:
            return "token %d is %s, the answer's is %s" % (i, shown(x), shown(y))
    if len(out) < len(ans):
        return "the output ends after %d tokens, the answer has %d" % (len(out), len(ans))
    if len(out) > len(ans):
        return "the output has %d tokens, the answer %d" % (len(out), len(ans))
    return ""


def same_tokens(a_path, b_path):
    return compare(a_path, b_path) == ""


def first_line(path):
    """The first line of the text file at PATH, cut short; '' when none."""
    if not os.path.isfile(path):
        return ""
    with open(path, "rb") as f:
        head = f.read(4096).decode("utf-8", errors="replace")
    return (head.strip().splitlines() or [""])[0][:SHORT]


def judged(validator, case, out, feedback):
    """(AC or WA, the judge's message) of the output OUT of CASE (a path
    without .in and .ans), as the built output VALIDATOR judges it, its
    feedback folder FEEDBACK (made here), or by token comparison where
    VALIDATOR is None. ValueError when the validator neither accepts nor
    rejects."""
    if validator is None:
        message = compare(out, case + ".ans")
        return ("WA" if message else "AC"), message
    os.makedirs(feedback, exist_ok=True)
    with open(out, "rb") as team:
        r = subprocess.run(
            [validator, case + ".in", case + ".ans", feedback + "/"],
            stdin=team,
            capture_output=True,
        )
    if r.returncode not in (42, 43):
        raise ValueError(
            "the output validator fails on %s (status %d): %s"
            % (case, r.returncode, r.stderr.decode(errors="replace").strip())
        )
    if r.returncode == 42:
        return "AC", ""
    return "WA", first_line(os.path.join(feedback, "judgemessage.txt"))


def spoken(case):
    """A case as a person names it: `sample 2` for data/sample/2,
    `secret/03-corners` for data/secret/03-corners."""
    parts = case.split(os.sep)
    at = len(parts) - 1 - parts[::-1].index("data") if "data" in parts else len(parts) - 3
    group = "/".join(parts[at + 1 : -1])
    return "sample %s" % parts[-1] if group == "sample" else "/".join(parts[at + 1 :])


@dataclasses.dataclass(frozen=True)
class Result:
    """One case judged: its verdict, its CPU time and why, one line ('' for
    AC)."""

    verdict: str
    seconds: float
    message: str


def status_words(status):
    if status < 0:
        try:
            return "killed by %s" % signal.Signals(-status).name
        except ValueError:
            return "killed by signal %d" % -status
    return "exit status %d" % status


def judge_case(package, validator, command, case, limit, work):
    """The Result of one run of COMMAND on CASE, its files in WORK (removed
    once judged)."""
    base = os.path.join(work, spoken(case).replace(" ", "-").replace("/", "-"))
    out, err = base + ".out", base + ".err"
    try:
        status, cpu, stopped = execute(
            command, case + ".in", out, err, limit, package.memory, package.output
        )
        if stopped or cpu > limit:
            return Result("TLE", cpu, "over the time limit of %g s" % limit)
        # Python, for one, ignores SIGXFSZ and may end well all the same.
        if status == -signal.SIGXFSZ or os.path.getsize(out) > package.output * (1 << 20):
            return Result("RTE", cpu, "output over the limit of %g MiB" % package.output)
        if status != 0:
            said = first_line(err)
            return Result("RTE", cpu, status_words(status) + (": " + said if said else ""))
        verdict, message = judged(validator, case, out, base + ".feedback")
        return Result(verdict, cpu, message)
    finally:
        for path in (out, err):
            if os.path.exists(path):
                os.remove(path)
        shutil.rmtree(base + ".feedback", ignore_errors=True)


@dataclasses.dataclass(frozen=True)
class Run:
    """A submission judged: its verdict (CE when it does not build), the
    first case that is not AC, in words ('' for none), its slowest CPU time
    up to the limit, the cases run, its faults against the verdict expected,
    its slowest CPU time however long it ran, and each case's Result, in
    order, for the cases run."""

    verdict: str
    at: str
    slowest: float
    count: int
    faults: list
    longest: float
    results: list


def judge(package, validator, command, verdict, limit, work, pool=None):
    """The Run of the submission COMMAND (a binary's path, or a command line
    as a list) expected to get VERDICT, on every case of PACKAGE (a
    formats.Package) with the time LIMIT, its outputs judged by the built
    output VALIDATOR (None: token comparison); with POOL (an executor) its
    cases run there, as many at a time as it runs, else one by one.

    Where the package states what each verdict permits and requires (the
    2025-09 version: every case's verdict must be one the verdict permits,
    and one case at least one it requires), every case runs; in the legacy
    version a judge stops at the first case that is not AC, but a submission
    expected to run out of time runs every case and must be right wherever
    it finishes, and a wrong answer runs on past the samples, since the
    secret data must catch it too."""
    command = command if isinstance(command, list) else [command]
    if package.expected:
        (permitted, required), every = package.expected[verdict], True
    else:
        every = verdict == "TLE"
        permitted, required = ({"AC", "TLE"} if every else None), set()

    # Each submission's files in a folder of its own, beside the others'.
    own = tempfile.mkdtemp(prefix="run-", dir=work)

    def one(case):
        return judge_case(package, validator, command, case, limit, own)

    runs = (
        [pool.submit(one, case) for case in package.cases] if pool else [None] * len(package.cases)
    )
    found, at, slowest, longest, faults, results = "AC", "", 0.0, 0.0, [], []
    seen, secret_caught = set(), False
    for case, future in zip(package.cases, runs):
        r = future.result() if future else one(case)
        results.append(r)
        seen.add(r.verdict)
        slowest, longest = max(slowest, min(r.seconds, limit)), max(longest, r.seconds)
        if permitted is not None and r.verdict not in permitted:
            faults.append("%s on %s" % (r.verdict, spoken(case)))
        if r.verdict != "AC":
            if found == "AC":
                found, at = r.verdict, spoken(case)
            secret_caught = secret_caught or not spoken(case).startswith("sample ")
        if found != "AC" and not every and (secret_caught or verdict != "WA"):
            break
    for future in runs[len(results) :]:
        if future:
            future.cancel()
    if required and not seen & required:
        faults.append("no case is %s" % " or ".join(sorted(required)))
    if verdict == "WA" and not secret_caught:
        faults.append("no secret case catches it")
    return Run(found, at, slowest, len(results), faults, longest, results)


def not_built(submission):
    return Run("CE", "", 0.0, 0, [submission.why], 0.0, [])


def inferred(package, runs):
    """The time limit the legacy rule infers from the RUNS of the accepted
    submissions: their slowest case times the package's multiplier, rounded
    up to whole seconds (1 s at least), and how it came to be."""
    times = [r.slowest for r in runs if r.verdict == "AC"]
    if not times:
        return 1.0, "no accepted submission ran: 1 s"
    slowest = max(times)
    limit = float(max(1, math.ceil(slowest * package.time_multiplier)))
    return limit, "the slowest accepted case, %.2f s, times %g, rounded up" % (
        slowest,
        package.time_multiplier,
    )


def judge_all(package, validator, submissions, work, jobs, limit=None, accepted=()):
    """Each Submission of SUBMISSIONS judged on every case of PACKAGE, JOBS
    cases at a time, by the time LIMIT, else the package's stated one, else
    the one its ACCEPTED submissions infer (run first, with room to show how
    long they take; those among SUBMISSIONS are not run again). Returns the
    rows, (submission, Run) in the order given, the limit and how it came to
    be."""
    runs = {}
    pool = concurrent.futures.ThreadPoolExecutor(jobs)
    # One thread a submission waits for its cases, in order, while the pool
    # runs them: so that the cases of many run side by side.
    waits = concurrent.futures.ThreadPoolExecutor(max(1, len(submissions) + len(accepted)))

    def all_of(group, seconds):
        futures = {}
        for s in group:
            if s.command is None:
                runs[id(s)] = not_built(s)
            else:
                futures[id(s)] = waits.submit(
                    judge, package, validator, s.command, s.verdict, seconds, work, pool
                )
        for key, future in futures.items():
            runs[key] = future.result()

    try:
        if limit is not None:
            how = "as given"
        elif package.time_limit:
            limit, how = package.time_limit, "as the package states"
        else:
            all_of(accepted, ACCEPTED_SECONDS)
            limit, how = inferred(package, [runs[id(s)] for s in accepted])
        all_of([s for s in submissions if id(s) not in runs], limit)
    finally:
        # A failure (a validator's, an interruption) stops every run at once.
        pool.shutdown(wait=False, cancel_futures=True)
        stop()
        for executor in (pool, waits):
            executor.shutdown(wait=True)
    return [(s, runs[id(s)]) for s in submissions], limit, how


def expected(submission, run):
    """Whether the Run is what the submission was to get."""
    return run.verdict == submission.verdict and not run.faults


def summary(submission, run):
    """One line: the submission's verdict against the one expected, the
    first case that is not AC, in words, with the judge's message (the
    compiler's for CE), and its faults, which make a verdict as expected no
    less wrong."""
    line = "%s: %s, %s" % (
        submission.name,
        run.verdict,
        "as expected" if run.verdict == submission.verdict else "expected " + submission.verdict,
    )
    if run.verdict == "CE":
        return line + (": " + submission.why if submission.why else "")
    if run.at:
        r = next(r for r in run.results if r.verdict != "AC")
        line += "; %s%s" % (run.at, ": " + r.message if r.message else "")
    return line + ("; faults: " + ", ".join(run.faults) if run.faults else "")


def report(title, package, rows, limit, how):
    """The verdict table of ROWS (judge_all's) on PACKAGE's cases, a line a
    case with each submission's verdict and CPU seconds (`-` where it did
    not run), the slowest case of each, then a line a submission: its
    verdict, the first case not accepted, in words, with the judge's
    message, and whether it is the one expected."""
    lines = [
        "%s: %d cases, time limit %g s (%s)" % (title, len(package.cases), limit, how),
    ]
    table = [["case"] + ["#%d" % i for i in range(1, len(rows) + 1)]]
    for k, case in enumerate(package.cases):
        cells = [spoken(case)]
        for s, r in rows:
            if k < len(r.results):
                cells.append("%s %.2f" % (r.results[k].verdict, r.results[k].seconds))
            else:
                cells.append("CE" if r.verdict == "CE" else "-")
        table.append(cells)
    table.append(["slowest"] + ["-" if r.verdict == "CE" else "%.2f" % r.longest for _, r in rows])
    widths = [max(len(row[i]) for row in table) for i in range(len(table[0]))]

    def line(cells):
        return "| " + " | ".join(c.ljust(w) for c, w in zip(cells, widths)) + " |"

    lines.append(line(table[0]))
    lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    lines += [line(cells) for cells in table[1:]]
    lines += ["#%d %s" % (i, summary(s, r)) for i, (s, r) in enumerate(rows, 1)]
    return lines
