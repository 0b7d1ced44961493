#!/usr/bin/env python3
"""tasks.py: the task registry (tasks.json at the project's root) for Python
and for the shell.

    tasks.py LIST

prints one of its lists, one item a line, for the Makefile and the shell
scripts: names (each task), programs (NAME SOURCE TASK EXAMPLES_FOLDER, each
task's fast program first), bundles (NAME=SOURCE of every program and package validator), fast
(NAME=SOURCE of each fast program), stress (TASK RUNS SIZE, make stress's
long runs), featured (TASK|FOLDER|EXAMPLE|MEANING: the examples folder and
the example make demo shows), drawn (each task contest-draw pictures).
Python tools import it and call load(), and draw_cores() for the programs
contest-draw links.
"""

import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def load(root=ROOT):
    """The tasks in their registry order, each a dict as tasks.json holds it
    (the registry of the tree ROOT, by default this one)."""
    with open(os.path.join(root, "tasks.json"), encoding="utf-8") as f:
        return json.load(f)["tasks"]


def draw_cores(tasks):
    """The programs contest-draw links without their main, each once: the
    fast program of every task a drawn task's draw_links names, the drawn
    tasks in name order (as cmake/tasks.cmake's DRAW_CORES), each a dict:
    its `program` name, its `task`, the `drawn` task whose drawing runs it
    and `what` that drawing takes from it."""
    by_name = {t["name"]: t for t in tasks}
    found = {}
    for drawn in sorted((t for t in tasks if t["draw"]), key=lambda t: t["name"]):
        for task, what in drawn["draw_links"].items():
            program = by_name[task]["programs"][0]["name"]
            found.setdefault(
                program, {"program": program, "task": task, "drawn": drawn["name"], "what": what}
            )
    return list(found.values())


def lists(tasks):
    programs = [
        (p["name"], p["source"], t["name"], t["examples"]) for t in tasks for p in t["programs"]
    ]
    validators = [(v["name"], v["source"]) for t in tasks for v in t["package"]["validators"]]
    return {
        "names": [t["name"] for t in tasks],
        "programs": ["%s %s %s %s" % p for p in programs],
        "bundles": ["%s=%s" % p[:2] for p in programs] + ["%s=%s" % v for v in validators],
        "fast": ["%s=%s" % (t["programs"][0]["name"], t["programs"][0]["source"]) for t in tasks],
        "stress": [
            "%s %d %d" % (t["name"], t["stress"]["long_runs"], t["stress"]["long_size"])
            for t in tasks
        ],
        "featured": [
            "%s|%s|%s|%s"
            % (t["name"], t["examples"], t["featured"]["example"], t["featured"]["meaning"])
            for t in tasks
        ],
        "drawn": [t["name"] for t in tasks if t["draw"]],
    }


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument(
        "list", choices=("names", "programs", "bundles", "fast", "stress", "featured", "drawn")
    )
    args = p.parse_args()
    sys.stdout.write("".join(line + "\n" for line in lists(load())[args.list]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
