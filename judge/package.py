#!/usr/bin/env python3
"""package.py: a problem package per task, in the Kattis problem package
format's legacy version and its 2025-09 version, for judges and their
verifier.

    package.py --bin BIN_DIR --bundles BUNDLE_DIR --out OUT_DIR --out-2025 OUT_DIR
               [--size full|small]

makes each task's problem once, format-neutral (problem.py: the statement
and its figure from judge/TASK/ and BIN_DIR/contest-draw, data/sample from
judge/TASK/sample, the secret cases from the registry (the generator
BIN_DIR/contest-gen with fixed seeds, bytes spelled out there, or a maker),
every answer written by the fast program, the validators and the
submissions from BUNDLE_DIR and judge/TASK/wrong_answer), then writes it in
each version (legacy.py, v2025.py) to its OUT_DIR/TASK/ and OUT_DIR/TASK.zip,
the same files at the archive's root. The same sources give the same bytes on every run.
`small` keeps every case shape at sizes that a check runs in seconds.
"""

import argparse
import os
import sys

import folder
import legacy
import problem
import v2025

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import tasks  # noqa: E402


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin", required=True, metavar="BIN_DIR", help="the built programs and gen")
    p.add_argument(
        "--bundles", required=True, metavar="BUNDLE_DIR", help="the one-file sources of make bundle"
    )
    p.add_argument("--out", required=True, metavar="OUT_DIR", help="where the legacy packages go")
    p.add_argument(
        "--out-2025", required=True, metavar="OUT_DIR", help="where the 2025-09 packages go"
    )
    p.add_argument(
        "--size",
        choices=("full", "small"),
        default="full",
        help="small: every case shape at sizes a check runs in seconds",
    )
    args = p.parse_args()
    for where in (args.bin, args.bundles):
        if not os.path.isdir(where):
            sys.exit("package.py: no folder %s; run make package" % where)
    registry = tasks.load()
    cores = tasks.draw_cores(registry)
    for task in registry:
        made = problem.make(task, args.bin, args.bundles, args.size == "small", cores)
        for writer, out in ((legacy, args.out), (v2025, args.out_2025)):
            top = writer.write(made, out)
            folder.archive(top)
            print("package.py: %s and %s.zip" % (top, top))


if __name__ == "__main__":
    cli.run(main)
