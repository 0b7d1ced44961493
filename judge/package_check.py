#!/usr/bin/env python3
"""package_check.py: runs every submission of every problem package on every
test case as a judge does, and prints a verdict table per package.

    package_check.py PACKAGES_DIR... [--jobs N]

For each PACKAGES_DIR/TASK/, read through its version's reader (legacy.py,
or v2025.py when problem.yaml says `problem_format_version: 2025-09`: the
settings, the cases, the validators and each submission's expected
verdict):

- every name in the package is one the format allows, and every text file
  outside data/ is UTF-8 with LF line ends, the last line ended too;
- every input of data/ but data/invalid_input/ passes the input validator
  (exit 42), and every input of data/invalid_input/ is rejected by it (43);
- every judge's answer, in form, and every output of data/valid_output/, is accepted
  and every output of data/invalid_output/ rejected by the output validator
  (or by token comparison);
- where the package says how its cases were made
  (generators/generators.yaml), every case of data/ is named there and made
  again byte for byte;
- its visualizers build and draw the first case;
- every statement and solution renders with pdflatex, wrapped as a judge
  wraps them (render_problems), with no error, missing glyph, line into the
  margin or reference to nothing.

Every submission, validator and generator is compiled with `g++ -O2
-std=gnu++23 -static`; a visualizer is built by its own `build` script. The accepted
submissions run first. The time limit is the one the package states
(limits.time_limit), or else their slowest CPU time on any case times
limits.time_multiplier of problem.yaml (default 5), rounded up to whole
seconds. Every other submission runs each case with twice that limit
before it is stopped, on the default 8 MiB stack and within limits.memory
(MB); its output is judged by token comparison, or by the package's output
validator for `validation: custom`. A case is AC, WA, TLE (CPU time over
the limit) or RTE (a non-zero exit or a signal).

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
case, not by the samples alone.

Exits 1 when any of this fails, two inputs are the same, an answer is above
half the output limit (limits.output, MiB, default 8), or PACKAGES_DIR/TASK.zip
does not hold the folder's files byte for byte.
"""

import argparse
import concurrent.futures
import glob
import hashlib
import math
import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import folder  # noqa: E402
import legacy  # noqa: E402
import v2025  # noqa: E402

COMPILE = ["g++", "-O2", "-std=gnu++23", "-static"]
STACK = 8 << 20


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
                break
            if time.monotonic() - start > 2 * seconds + 5:  # should the CPU limit not bite
                p.kill()
                stopped = True
            time.sleep(0.005)
    return os.waitstatus_to_exitcode(status), usage.ru_utime + usage.ru_stime, stopped


def same_tokens(a_path, b_path):
    with open(a_path, "rb") as a, open(b_path, "rb") as b:
        return a.read().split() == b.read().split()


def judge_case(task, binary, case, limit, work):
    """AC, WA, TLE or RTE, and the CPU time, of one run."""
    out = os.path.join(work, "%s.%s.out" % (os.path.basename(binary), os.path.basename(case)))
    status, cpu, stopped = execute([binary], case + ".in", out, limit, task["memory"])
    if stopped or cpu > limit:
        return "TLE", cpu
    if status != 0:
        return "RTE", cpu
    return judged(task, case, out, out + ".feedback"), cpu


def judged(task, case, out, feedback):
    """AC or WA: the output OUT of CASE (a path without .in and .ans) as the
    package's output validator judges it, its feedback folder FEEDBACK (made
    here), or by token comparison."""
    if task["validation"] != "custom":
        return "AC" if same_tokens(out, case + ".ans") else "WA"
    os.makedirs(feedback, exist_ok=True)
    with open(out, "rb") as team:
        r = subprocess.run(
            [task["output_validator"], case + ".in", case + ".ans", feedback + "/"],
            stdin=team,
            capture_output=True,
        )
    if r.returncode not in (42, 43):
        raise SystemExit(
            "package_check.py: the output validator fails on %s (status %d): %s"
            % (case, r.returncode, r.stderr.decode(errors="replace").strip())
        )
    return "AC" if r.returncode == 42 else "WA"


def judge_submission(task, sub, limit, work):
    """(verdict, the case it comes from, slowest CPU time (up to the limit),
    cases run, faults, slowest CPU time however long it ran).

    Where the package states what each of its folders permits and requires
    (the 2025-09 version: every case's verdict must be one the folder
    permits, and one case at least one it requires), every case runs; in the
    legacy version a judge stops at the first case that is not AC, but a
    submission expected to run out of time runs every case and must be right
    wherever it finishes, and a wrong answer runs on past the samples, since
    the secret data must catch it too."""
    if task["expected"]:
        (permitted, required), every = task["expected"][sub["verdict"]], True
    else:
        every = sub["verdict"] == "TLE"
        permitted, required = ({"AC", "TLE"} if every else None), set()
    verdict, at, slowest, longest, faults, count = "AC", "", 0.0, 0.0, [], 0
    seen, secret_caught = set(), False
    for case in task["cases"]:
        v, cpu = judge_case(task, sub["binary"], case, limit, work)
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
            if verdict == "AC":
                verdict, at = v, name
            elif secret and not secret_caught:
                at += " (secret: %s)" % name
            secret_caught = secret_caught or secret
        if verdict != "AC" and not every and (secret_caught or sub["verdict"] != "WA"):
            break
    if required and not seen & required:
        faults.append("no case is %s" % " or ".join(sorted(required)))
    if sub["verdict"] == "WA" and not secret_caught:
        faults.append("no secret case catches it")
    return verdict, at, slowest, count, faults, longest


def verifier_warnings(top, output_mib):
    """What a judge's verifier warns about that the files show: two inputs
    anywhere in data/ with the same bytes (a sample that is also a secret
    case), and an answer above half the output limit."""
    problems, first = [], {}
    data = os.path.join(top, "data")
    # The outputs for the validator alone share their inputs on purpose.
    for path in sorted(
        p
        for group in ("sample", "secret")
        for p in glob.glob(os.path.join(data, group, "**", "*.in"), recursive=True)
    ):
        with open(path, "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        name = os.path.relpath(path, top)
        if digest in first:
            problems.append("%s is identical to %s" % (name, first[digest]))
        first.setdefault(digest, name)
    half = output_mib * (1 << 20) / 2
    for path in sorted(glob.glob(os.path.join(data, "**", "*.ans"), recursive=True)):
        size = os.path.getsize(path)
        if size > half:
            problems.append(
                "%s has %d bytes, more than half the output limit of %g MiB"
                % (os.path.relpath(path, top), size, output_mib)
            )
    return problems


# A name in the package, file or folder, and the package folder's own name.
NAME = re.compile(r"[a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}\Z")
PACKAGE_NAME = re.compile(r"[a-z0-9]+\Z")
# The package's files that are not text: the figures; and data/'s and the
# generators' copies of it, whose inputs to be rejected hold any bytes.
BINARY = (".png", ".jpg", ".jpeg", ".pdf")


def layout_problems(top):
    """What the format asks of every package's names and text files: names
    of letters, digits, '_', '.' and '-', not starting with '.' or '-', the
    package folder's of lower-case letters and digits; text files in UTF-8
    without a byte-order mark, lines ended by LF alone, the last one too."""
    problems = []
    if not PACKAGE_NAME.match(os.path.basename(top.rstrip("/"))):
        problems.append(
            "the package's folder name %s is not lower-case letters and digits"
            % os.path.basename(top.rstrip("/"))
        )
    for name in folder.files(top):
        parts = name.split("/")
        for part in parts:
            if not NAME.match(part):
                problems.append("%s: the name %s is not one the format allows" % (name, part))
        if parts[0] == "data" or name.startswith("generators/cases/") or name.endswith(BINARY):
            continue
        data = folder.read(os.path.join(top, name))
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            problems.append("%s is not UTF-8" % name)
        if data.startswith(b"\xef\xbb\xbf"):
            problems.append("%s starts with a byte-order mark" % name)
        if b"\r" in data:
            problems.append("%s has a carriage return" % name)
        if data and not data.endswith(b"\n"):
            problems.append("%s does not end with a newline" % name)
    return problems


# The document a statement or a solution is set in: the format gives only
# its body, and a judge wraps it in a class of its own that provides these
# commands (the samples follow the statement, as a judge appends them). The
# margins are the statement class's (1 in), which a figure's width is held
# to.
DOCUMENT = r"""\documentclass[a4paper,10pt]{article}
\usepackage[utf8]{inputenc}
\usepackage[margin=1in]{geometry}
\usepackage{amsmath,amssymb,graphicx,url,verbatim}
\graphicspath{%(folders)s}
\newcommand{\problemname}[1]{\section*{#1}}
\newenvironment{Input}{\section*{Input}}{}
\newenvironment{Output}{\section*{Output}}{}
\newcommand{\illustration}[3]{\begin{center}\includegraphics[width=#1\textwidth]{#2}\\#3\end{center}}
\newcommand{\nextsample}{}
\newcommand{\remainingsamples}{}
\begin{document}
\input{%(body)s}
%(samples)s\end{document}
"""
# What pdflatex's log shows of a document that does not render as written:
# an error, a glyph the font lacks, a line into the margin, a reference to
# nothing.
RENDER_FAULT = re.compile(
    r"^(?:!|Missing character|Overfull \\hbox|LaTeX Warning: (?:Reference|Citation)).*$", re.M
)


SAMPLE = "\\section*{Sample %d}\n\\verbatiminput{%s.in}\n\\verbatiminput{%s.ans}\n"


def render_problems(task, top, work):
    """How the package's statements and solutions fail to render: each set
    by pdflatex in DOCUMENT, its images found where the format says (its own
    folder, then statement/), the samples after a statement."""
    problems = []
    # pdflatex runs in a folder of its own, so every path it reads is absolute.
    samples = [
        os.path.abspath(c)
        for c in task["cases"]
        if os.path.basename(os.path.dirname(c)) == "sample"
    ]
    for kind, path in task["documents"]:
        path = os.path.abspath(path)
        where = os.path.join(work, "render-" + os.path.basename(path)[:-4])
        os.makedirs(where, exist_ok=True)
        folders = [os.path.dirname(path), os.path.join(os.path.abspath(top), "statement")]
        text = DOCUMENT % {
            "folders": "".join("{%s/}" % f for f in folders if os.path.isdir(f)),
            "body": path,
            "samples": "".join(SAMPLE % (k, c, c) for k, c in enumerate(samples, 1))
            if kind == "statement"
            else "",
        }
        with open(os.path.join(where, "document.tex"), "w", encoding="utf-8") as f:
            f.write(text)
        # Twice, as a document is set: a reference is known on the second pass.
        for _ in range(2):
            r = subprocess.run(
                ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "document.tex"],
                cwd=where,
                capture_output=True,
                text=True,
                errors="replace",
            )
            if r.returncode != 0:
                break
        log = ""
        if os.path.isfile(os.path.join(where, "document.log")):
            with open(os.path.join(where, "document.log"), encoding="latin-1") as f:
                log = f.read()
        fault = RENDER_FAULT.search(log)
        if r.returncode != 0 or fault or not os.path.isfile(os.path.join(where, "document.pdf")):
            problems.append(
                "%s%s does not render: %s"
                % (
                    os.path.relpath(path, os.path.abspath(top)),
                    " with its samples" if kind == "statement" and samples else "",
                    fault.group(0) if fault else "pdflatex status %d" % r.returncode,
                )
            )
    return problems


def reproduction_problems(task, top, work):
    """How the package's generators fail to make its cases again: a case
    that none makes, a generator that does not compile or fails, bytes
    other than the case's (a copy's every file: input, answer, output)."""
    problems, made, binaries = [], set(), {}
    for case, source, args in task["generated"]:
        made.add(case)
        if args is None:
            files = {ext: folder.read(path) for ext, path in source.items()}
        else:
            if source not in binaries:
                binaries[source], why = build(source, work)
                if binaries[source] is None:
                    problems.append("%s does not compile: %s" % (os.path.relpath(source, top), why))
            if binaries[source] is None:
                continue
            r = subprocess.run([binaries[source]] + args, capture_output=True)
            files = {".in": r.stdout if r.returncode == 0 else None}
        # A copy without its input makes none.
        for ext, data in files.items() if files else [(".in", None)]:
            there = case + ext
            if not os.path.isfile(there) or data != folder.read(there):
                problems.append(
                    "generators.yaml does not make %s again" % os.path.relpath(there, top)
                )
    if task["generated"]:
        every = (
            task["cases"]
            + [p[:-3] for p in task["invalid_inputs"]]
            + [c for c, _ in task["outputs"]]
        )
        problems += [
            "generators.yaml does not name %s" % os.path.relpath(c, top)
            for c in every
            if c not in made
        ]
    return problems


def visualizer_problems(task, top, work):
    """How the package's visualizers fail to picture its first case: a
    build that fails, or no SVG where the format's interface asks for one
    (the input visualizer's standard output, the output visualizer's
    judgeimage.svg in the feedback folder, for the answer as the output)."""
    problems = []
    case = task["cases"][0]
    for kind, source in sorted(task["visualizers"].items()):
        where = os.path.join(work, kind + "_visualizer")
        shutil.copytree(source, where)
        r = subprocess.run(["sh", "build"], cwd=where, capture_output=True, text=True)
        if r.returncode != 0:
            problems.append(
                "the %s visualizer does not build: %s"
                % (kind, (r.stderr.strip().splitlines() or [""])[0])
            )
            continue
        run = os.path.join(where, "run")
        if kind == "input":
            picture = subprocess.run([run, case + ".in", case + ".ans"], capture_output=True).stdout
        else:
            feedback = os.path.join(where, "feedback")
            os.makedirs(feedback)
            with open(case + ".ans", "rb") as team:
                subprocess.run(
                    [run, case + ".in", case + ".ans", feedback + "/"],
                    stdin=team,
                    capture_output=True,
                )
            path = os.path.join(feedback, "judgeimage.svg")
            picture = b""
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    picture = f.read()
        if not picture.startswith(b"<?xml") or b"<svg" not in picture:
            problems.append(
                "the %s visualizer draws no SVG of %s" % (kind, os.path.relpath(case, top))
            )
    return problems


def limit_problems(task, rows, limit):
    """How the stated time limit fails the times measured (ROWS: each
    submission with judge_submission's result): every submission that may
    not run out of time bounds it from below, its slowest case times
    ac_to_time_limit; every one that must, from above, its slowest case
    divided by time_limit_to_tle."""
    problems = []
    for s, r in rows:
        if r[0] == "CE":  # no runs, no times
            continue
        permitted, required = task["expected"][s["verdict"]]
        if "TLE" not in permitted and r[5] * task["ac_to_time_limit"] > limit:
            problems.append(
                "%s: the time limit %g s is below its slowest case, %.2f s, times %g"
                % (s["file"], limit, r[5], task["ac_to_time_limit"])
            )
        if "TLE" in required and r[5] < limit * task["time_limit_to_tle"]:
            problems.append(
                "%s: its slowest case, %.2f s, is under the time limit %g s times %g"
                % (s["file"], r[5], limit, task["time_limit_to_tle"])
            )
    return problems


def reader(top):
    """The reader of the package's version."""
    version = folder.keys(os.path.join(top, "problem.yaml")).get("problem_format_version")
    return v2025 if version == v2025.VERSION else legacy


def check(top, jobs):
    name = os.path.basename(top.rstrip("/"))
    try:
        task = reader(top).read(top)
    except ValueError as e:  # a file the reader does not read: the package's fault
        return name, ["%s: %s" % (name, e)], [], 0
    work = os.path.join(os.path.dirname(top.rstrip("/")) + "-check", name)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    problems = (
        verifier_warnings(top, task["output"]) + layout_problems(top) + folder.archive_problems(top)
    )
    # The generators and visualizers are programs of their own to build and
    # run: beside the judging, which they do not touch, so that the check
    # takes little longer for them.
    side = concurrent.futures.ThreadPoolExecutor(1)
    extra = side.submit(
        lambda: reproduction_problems(task, top, work)
        + visualizer_problems(task, top, work)
        + render_problems(task, top, work)
    )
    side.shutdown(wait=False)

    validator_bins = []
    for v in task["input_validators"]:
        binary, why = build(v, work)
        if binary is None:
            problems.append("%s does not compile: %s" % (v, why))
        else:
            validator_bins.append(binary)
    for case in task["cases"] + [c for c, _ in task["outputs"]]:
        for binary in validator_bins:
            with open(case + ".in", "rb") as f:
                r = subprocess.run([binary], stdin=f, capture_output=True)
            if r.returncode != 42:
                problems.append(
                    "%s.in fails the input validator (status %d): %s"
                    % (
                        os.path.relpath(case, top),
                        r.returncode,
                        r.stderr.decode(errors="replace").strip(),
                    )
                )
    for path in task["invalid_inputs"]:
        for binary in validator_bins:
            with open(path, "rb") as f:
                r = subprocess.run([binary], stdin=f, capture_output=True)
            if r.returncode != 43:
                problems.append(
                    "%s passes the input validator (status %d, not 43)"
                    % (os.path.relpath(path, top), r.returncode)
                )
    if task["validation"] == "custom":
        task["output_validator"], why = build(task["output_validators"][0], work)
        if task["output_validator"] is None:
            problems.append("the output validator does not compile: %s" % why)
            return name, problems + extra.result(), [], 0
        # The judge's own answers must pass the judgement they set: in form,
        # at least, as each is judged against itself.
        for case in task["cases"] + [c for c, _ in task["outputs"]]:
            feedback = os.path.join(work, os.path.basename(case) + ".ans.feedback")
            if judged(task, case, case + ".ans", feedback) != "AC":
                problems.append(
                    "%s.ans is rejected by the output validator" % os.path.relpath(case, top)
                )
    for case, accept in task["outputs"]:
        verdict = judged(
            task, case, case + ".out", os.path.join(work, os.path.basename(case) + ".feedback")
        )
        if verdict != ("AC" if accept else "WA"):
            problems.append(
                "%s.out is %s by the output validator"
                % (os.path.relpath(case, top), "rejected" if accept else "accepted")
            )

    subs = []
    for verdict, file, source in task["submissions"]:
        binary, why = build(source, work)
        subs.append({"verdict": verdict, "file": file, "binary": binary, "why": why})
    rows = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:

        def run_all(group, limit):
            futures = [
                (s, pool.submit(judge_submission, task, s, limit, work))
                for s in group
                if s["binary"]
            ]
            for s in group:
                if not s["binary"]:
                    rows.append((s, ("CE", "", 0.0, 0, [s["why"].splitlines()[0]], 0.0)))
            for s, f in futures:
                rows.append((s, f.result()))

        accepted = [s for s in subs if s["verdict"] == "AC"]
        # The accepted submissions with room to show how long they take.
        run_all(accepted, 60.0)
        slowest = max([r[2] for s, r in rows if r[0] == "AC"] or [0.0])
        limit = task["time_limit"] or float(max(1, math.ceil(slowest * task["time_multiplier"])))
        run_all([s for s in subs if s["verdict"] != "AC"], limit)

    if task["time_limit"]:
        problems += limit_problems(task, rows, limit)
    for s, (verdict, at, cpu, count, faults, _) in rows:
        if verdict != s["verdict"] or faults:
            problems.append(
                "%s: %s%s, expected %s%s"
                % (
                    s["file"],
                    verdict,
                    " on " + at if at else "",
                    s["verdict"],
                    "; " + ", ".join(faults) if faults else "",
                )
            )
    return name, problems + extra.result(), rows, limit


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("dirs", nargs="+", metavar="PACKAGES_DIR", help="a folder of packages")
    cli.jobs(p, "submissions run at a time")
    args = p.parse_args()
    jobs = args.jobs
    tops = []
    for where in args.dirs:
        found = sorted(
            d
            for d in glob.glob(os.path.join(where, "*"))
            if os.path.isfile(os.path.join(d, "problem.yaml"))
        )
        if not found:
            sys.exit("package_check.py: no packages in %s; run make package" % where)
        tops += found
    start = time.monotonic()
    failed = False
    for top in tops:
        name, problems, rows, limit = check(top, jobs)
        cases = sum(
            len(glob.glob(os.path.join(top, "data", g, "*.in"))) for g in ("sample", "secret")
        )
        print("\n%s: %d cases, time limit %g s" % (top, cases, limit))
        print("| submission | expected | verdict | first non-AC case | cases run | slowest CPU s |")
        print("|---|---|---|---|--:|--:|")
        for s, (verdict, at, cpu, count, faults, _) in rows:
            print(
                "| %s | %s | %s | %s | %d | %.2f |"
                % (s["file"], s["verdict"], verdict, at or "-", count, cpu)
            )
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
