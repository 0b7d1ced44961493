#!/usr/bin/env python3
"""full_check.py: the full-size cases of the registry held to what the small
packages cannot show, for a check that runs the small ones (CI's): every
case the small package makes smaller (tasks.json's `small`) made at its full
size, and passed by each input validator of its task (42), and run by the
accepted programs and every wrong answer (judge/TASK/wrong_answer/) within
the task's stated time limit (package.time_limit), on the judge's 8 MiB
stack and within the memory limit of judge/TASK/problem.yaml, without a
crash.

    full_check.py --bin BIN_DIR --bundles BUNDLE_DIR [--jobs N]

BIN_DIR holds contest-gen (make package's release build), BUNDLE_DIR the
one-file sources of make bundle. So a validator's bound lowered under the
full-size cases, or a wrong answer that is slow or crashes only there,
fails without the full package check, which takes minutes. Prints one line
a task, the cases and runs checked, and each fault; exits 1 on any.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

import folder
import judging
import problem

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import tasks  # noqa: E402


def full_cases(task, bin_dir, work):
    """The task's cases that the small package makes smaller, each at its
    full size written to WORK: (name, path of its input)."""
    found = []
    for (name, recipe), (_, small) in zip(problem.cases(task, False), problem.cases(task, True)):
        if recipe != small:
            path = os.path.join(work, name + ".in")
            folder.put(path, problem.made(task, recipe, bin_dir)[0])
            found.append((name, path))
    return found


def programs(task, bundles):
    """The task's input validators and the submissions that may not run out
    of time, each (its name, its one-file source)."""
    validators = [
        (v["name"], os.path.join(bundles, v["name"] + ".cpp"))
        for v in task["package"]["validators"]
        if v["kind"] == "input"
    ]
    wrong = os.path.join(problem.ROOT, "judge", task["name"], "wrong_answer")
    submissions = [
        (p, os.path.join(bundles, p + ".cpp")) for p in task["package"]["submissions"]["AC"]
    ]
    submissions += [(name[:-4], os.path.join(wrong, name)) for name in sorted(os.listdir(wrong))]
    return validators, submissions


def validated(binary, name, path):
    """The fault, if any, of the input validator BINARY on the case NAME."""
    with open(path, "rb") as f:
        r = subprocess.run([binary], stdin=f, capture_output=True)
    if r.returncode == 42:
        return None
    return "%s fails the input validator (status %d): %s" % (
        name,
        r.returncode,
        r.stderr.decode(errors="replace").strip(),
    )


def timed(submission, binary, limit, memory, output, name, path, work):
    """The fault, if any, of SUBMISSION, built as BINARY, on the case NAME: a
    crash, or more CPU time than LIMIT."""
    out = os.path.join(work, "%s.%s.out" % (os.path.basename(binary), name))
    status, cpu, stopped = judging.execute([binary], path, out, out + ".err", limit, memory, output)
    for made in (out, out + ".err"):
        os.remove(made)
    if stopped or cpu > limit:
        return "%s takes %.2f s of CPU on %s, over the time limit of %g s" % (
            submission,
            cpu,
            name,
            limit,
        )
    if status != 0:
        return "%s exits with status %d on %s" % (submission, status, name)
    return None


def check(task, bin_dir, bundles, jobs, work):
    """The faults of TASK's full-size cases, and how many were checked."""
    cases = full_cases(task, bin_dir, work)
    validators, submissions = programs(task, bundles)
    limit = float(task["package"]["time_limit"]["seconds"])
    limits = folder.section(
        folder.settings(os.path.join(problem.ROOT, "judge", task["name"])), "limits"
    )
    memory = folder.number(limits, "memory", 2048)
    output = folder.number(limits, "output", 8)
    faults, built = [], {}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        builds = {
            name: pool.submit(judging.build, source, work)
            for name, source in validators + submissions
        }
        for name, f in builds.items():
            built[name], why = f.result()
            if built[name] is None:
                faults.append("%s does not compile: %s" % (name, why.splitlines()[0]))
        futures = [
            pool.submit(validated, built[v], name, path)
            for v, _ in validators
            if built[v]
            for name, path in cases
        ]
        futures += [
            pool.submit(timed, s, built[s], limit, memory, output, name, path, work)
            for s, _ in submissions
            if built[s]
            for name, path in cases
        ]
        faults += [f.result() for f in futures if f.result()]
    return faults, len(cases), len(futures)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin", required=True, metavar="BIN_DIR", help="contest-gen's folder")
    p.add_argument(
        "--bundles", required=True, metavar="BUNDLE_DIR", help="the one-file sources of make bundle"
    )
    cli.jobs(p, "programs run at a time")
    args = p.parse_args()
    for where in (args.bin, args.bundles):
        if not os.path.isdir(where):
            sys.exit("full_check.py: no folder %s; run make package" % where)
    start, failed = time.monotonic(), False
    for task in tasks.load():
        with tempfile.TemporaryDirectory(prefix="full-check-") as work:
            faults, cases, runs = check(task, args.bin, args.bundles, args.jobs, work)
        print("%s: %d full-size cases, %d runs" % (task["name"], cases, runs))
        for fault in faults:
            print("FAIL: %s: %s" % (task["name"], fault))
        failed = failed or bool(faults)
    print(
        "full-size check: %s in %.0f s"
        % ("FAILED" if failed else "every case valid, every run in time", time.monotonic() - start)
    )
    return 1 if failed else 0


if __name__ == "__main__":
    cli.run(main)
