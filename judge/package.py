#!/usr/bin/env python3
"""package.py: a problem package per task in each format of formats.py (the
Kattis problem package format's legacy version and its 2025-09 version), for
judges and their verifier.

    package.py --bin BIN_DIR --bundles BUNDLE_DIR --out OUT_DIR [--size full|small] [--task TASK]...

makes each task's problem once, format-neutral (problem.py: the statement
and its figure from judge/TASK/ and BIN_DIR/contest-draw, data/sample from
judge/TASK/sample, the secret cases from the registry (the generator
BIN_DIR/contest-gen with fixed seeds, bytes spelled out there, or a maker),
every answer written by the fast program, the validators and the
submissions from BUNDLE_DIR and judge/TASK/wrong_answer), then writes it in
each format to OUT_DIR/FOLDER/TASK/ and OUT_DIR/FOLDER/TASK.zip, the same
files at the archive's root, FOLDER the format's (formats.py folders), and
reads it back as the package check will. The same sources give the same
bytes on every run. `small` keeps every case shape at sizes that a check
runs in seconds, in FOLDER-small. --task makes only that task's packages
(make new-task-check makes a new task's alone).
"""

import argparse
import os
import sys

import folder
import formats
import problem

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import tasks  # noqa: E402


def write(made, out, small, loaded):
    """The problem MADE in every format of LOADED (formats.load()), each in
    OUT/FOLDER/ with its archive, and read back through the format that
    recognises it, which must be its own: the folders, or ValueError."""
    tops = []
    for module, name in loaded:
        top = module.write(made, os.path.join(out, formats.folder(name, small)))
        folder.archive(top)
        try:
            found = formats.recognise(top, loaded)
            if found is not module:
                raise ValueError("the format %s is read as %s" % (module.__name__, found.__name__))
            formats.read(top, module)
        except ValueError as e:
            raise ValueError("%s: %s" % (top, e))
        tops.append(top)
    return tops


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin", required=True, metavar="BIN_DIR", help="the built programs and gen")
    p.add_argument(
        "--bundles", required=True, metavar="BUNDLE_DIR", help="the one-file sources of make bundle"
    )
    p.add_argument(
        "--out", required=True, metavar="OUT_DIR", help="where each format's folder of packages go"
    )
    p.add_argument(
        "--size",
        choices=("full", "small"),
        default="full",
        help="small: every case shape at sizes a check runs in seconds",
    )
    p.add_argument(
        "--task",
        action="append",
        metavar="TASK",
        help="only this task's packages (again for another; default: every task's)",
    )
    args = p.parse_args()
    registry = tasks.load()
    for name in args.task or []:
        if name not in (t["name"] for t in registry):
            p.error("no task %s in tasks.json" % name)
    for where in (args.bin, args.bundles):
        if not os.path.isdir(where):
            sys.exit("package.py: no folder %s; run make package" % where)
    try:
        loaded = formats.load()
        cores = tasks.draw_cores(registry)
        for task in (t for t in registry if not args.task or t["name"] in args.task):
            made = problem.make(task, args.bin, args.bundles, args.size == "small", cores)
            for top in write(made, args.out, args.size == "small", loaded):
                print("package.py: %s and %s.zip" % (top, top))
    except ValueError as e:
        sys.exit("package.py: %s" % e)
    return 0


if __name__ == "__main__":
    cli.run(main)
