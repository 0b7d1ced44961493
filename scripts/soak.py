#!/usr/bin/env python3
"""soak.py [--bin DIR] [--cases N] [--jobs J] [--chunk C] [TASK...]: the
stress runner on every core until each task has passed N generated cases
(default 10^6), fast program against slow, judged and sized as `make stress`
runs them. The tasks run one after another; each is cut into chunks of C
runs on disjoint seed ranges (chunk k starts at seed 1 + k*C), J processes at
a time (default: the processors this process may use). Prints each task's
cases per second and the wall time. At the first disagreement it prints the
stress runner's report, starts no more chunks and exits 1; the chunk's folder
under --work keeps any stress-fail.in."""

import argparse
import os
import shutil
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import cli
import tasks

# The largest size of each task's inputs, as `make stress` has them.
SIZES = {t["name"]: t["stress"]["long_size"] for t in tasks.load()}


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("tasks", nargs="*", metavar="TASK", help="default: " + " ".join(SIZES))
    p.add_argument("--bin", default="build/release/bin", help="the folder of the stress runner")
    p.add_argument("--work", default="build/release/soak", help="where failing chunks keep files")
    p.add_argument("--cases", type=int, default=10**6, help="cases per task")
    p.add_argument("--jobs", type=int, default=len(os.sched_getaffinity(0)))
    p.add_argument("--chunk", type=int, default=10000, help="runs per stress process")
    args = p.parse_args()
    for t in args.tasks:
        if t not in SIZES:
            p.error("unknown task %r; tasks: %s" % (t, ", ".join(SIZES)))
    for name, v in (("--cases", args.cases), ("--jobs", args.jobs), ("--chunk", args.chunk)):
        if v < 1:
            p.error("%s must be at least 1" % name)
    stress = os.path.join(args.bin, "contest-stress")
    if not os.access(stress, os.X_OK):
        sys.exit("soak.py: no stress runner at %s" % stress)

    chunks = -(-args.cases // args.chunk)
    print(
        "soak: %d processes, %d cases per task in %d chunks of %d runs"
        % (args.jobs, chunks * args.chunk, chunks, args.chunk),
        flush=True,
    )
    failed = threading.Event()
    lock = threading.Lock()
    start_all = time.monotonic()

    def chunk(task, k):
        if failed.is_set():
            return 0
        seed = 1 + k * args.chunk
        work = os.path.join(args.work, "%s-%d" % (task, seed))
        os.makedirs(work, exist_ok=True)
        cmd = [
            os.path.abspath(stress),
            task,
            "--runs",
            str(args.chunk),
            "--seed",
            str(seed),
            "--size",
            str(SIZES[task]),
        ]
        r = subprocess.run(cmd, cwd=work, capture_output=True, text=True)
        if r.returncode == 0:
            shutil.rmtree(work, ignore_errors=True)
            return args.chunk
        failed.set()
        with lock:
            sys.stdout.write(r.stdout)
            sys.stderr.write(r.stderr)
            print(
                "soak: %s: status %d from %s (folder %s)"
                % (task, r.returncode, " ".join(cmd), work),
                flush=True,
            )
        return 0

    for task in args.tasks or SIZES:
        start = time.monotonic()
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            passed = sum(pool.map(lambda k: chunk(task, k), range(chunks)))
        if failed.is_set():
            sys.exit(1)
        seconds = time.monotonic() - start
        print(
            "soak: %s: %d cases agree (seeds 1..%d, sizes 0..%d) in %.1f s, %.0f cases/s"
            % (task, passed, passed, SIZES[task], seconds, passed / seconds),
            flush=True,
        )
    print("soak: wall time %.1f s" % (time.monotonic() - start_all))


if __name__ == "__main__":
    cli.run(main)
