"""check_reproduction.py: the package check's runs of the programs a package
carries beside its submissions (package_check.py): the generators, which
must make every case again, and the visualizers, which must build and draw.
"""

import os
import shutil
import subprocess

import folder
from check_judging import build


def reproduction_problems(package, top, work):
    """How the package's generators fail to make its cases again: a case
    that none makes, a generator that does not compile or fails, bytes
    other than the case's (a copy's every file: input, answer, output)."""
    problems, made, binaries = [], set(), {}
    for case, source, args in package.generated:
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
    if package.generated:
        every = (
            package.cases
            + [p[:-3] for p in package.invalid_inputs]
            + [c for c, _ in package.outputs]
        )
        problems += [
            "generators.yaml does not name %s" % os.path.relpath(c, top)
            for c in every
            if c not in made
        ]
    return problems


def visualizer_problems(package, top, work):
    """How the package's visualizers fail to picture its first case: a
    build that fails, or no SVG where the format's interface asks for one
    (the input visualizer's standard output, the output visualizer's
    judgeimage.svg in the feedback folder, for the answer as the output)."""
    problems = []
    case = package.cases[0]
    for kind, source in sorted(package.visualizers.items()):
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
