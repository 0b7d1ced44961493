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
import stat
import sys
import zlib

import cache
import folder
import formats
import problem

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import tasks  # noqa: E402


def archive(top, kept):
    """TOP.zip as folder.archive writes it, kept (cache.py) by every file's
    name, execute bit and bytes, the writer's source and the zlib and Python
    that compress."""
    files = []
    for name in folder.files(top):
        path = os.path.join(top, name)
        files.append([name, os.stat(path).st_mode & stat.S_IXUSR, cache.digest(folder.read(path))])
    parts = [
        "zip",
        cache.file_digest(kept, folder.__file__),
        zlib.ZLIB_RUNTIME_VERSION,
        sys.version,
    ]

    def make():
        folder.archive(top)
        return folder.read(top + ".zip")

    data = cache.get(kept, parts + [files], make)
    folder.put(top + ".zip", data)


def write(made, out, small, loaded, kept=None):
    """The problem MADE in every format of LOADED (formats.load()), each in
    OUT/FOLDER/ with its archive (kept in KEPT, a cache.Cache, where given),
    and read back through the format that recognises it, which must be its
    own: the folders, or ValueError."""
    kept = kept or cache.Cache(None)
    tops = []
    for module, name in loaded:
        top = module.write(made, os.path.join(out, formats.folder(name, small)))
        archive(top, kept)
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
    small = args.size == "small"
    kept = cache.Cache(os.path.join(args.out, formats.folder("package-cache", small)))
    try:
        loaded = formats.load()
        cores = tasks.draw_cores(registry)
        for task in (t for t in registry if not args.task or t["name"] in args.task):
            made = problem.make(task, args.bin, args.bundles, small, cores, kept)
            for top in write(made, args.out, small, loaded, kept):
                print("package.py: %s and %s.zip" % (top, top))
    except ValueError as e:
        sys.exit("package.py: %s" % e)
    cache.sweep(kept)
    print(
        "package.py: %d cases, answers and archives made, %d kept from %s"
        % (kept.made, kept.kept, kept.folder)
    )
    return 0


if __name__ == "__main__":
    cli.run(main)
