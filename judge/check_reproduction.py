"""check_reproduction.py: the package check's runs of the programs a package
carries beside its submissions (package_check.py): the generators, which
must make every case again, and the visualizers, which must build and draw.
"""

import os
import shutil
import subprocess
import tempfile

import folder
from check_judging import build


# How long a generator or a visualizer may run on one case before it is
# stopped: either is a program of the package's, which might never end.
SECONDS = 60


def run(cmd, work, **given):
    """The finished run of a program of the package's, in the folder WORK, or
    None when it runs out of SECONDS or cannot be started (a script that is
    not there or not executable)."""
    try:
        return subprocess.run(cmd, cwd=work, capture_output=True, timeout=SECONDS, **given)
    except (subprocess.TimeoutExpired, OSError):
        return None


def reproduction_problems(package, top, work):
    """How the package's generators fail to make its cases again: a case
    that none makes, a generator that does not compile, fails or does not
    end, bytes other than the case's (a copy's every file: input, answer,
    output)."""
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
            r = run([os.path.abspath(binaries[source])] + args, work)
            if r is None or r.returncode != 0:
                why = r.stderr.decode(errors="replace").strip().splitlines()[:1] if r else []
                problems.append(
                    "generators.yaml's command for %s %s%s"
                    % (
                        os.path.relpath(case, top),
                        "fails (status %d)" % r.returncode if r else "runs past %d s" % SECONDS,
                        ": " + why[0] if why else "",
                    )
                )
                continue
            files = {".in": r.stdout}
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


def picture(run_script, case, team, where):
    """What the output visualizer RUN_SCRIPT writes as judgeimage.svg for
    the output TEAM of CASE, run as the output validator is, in a feedback
    folder of its own under WHERE; None for no picture."""
    feedback = tempfile.mkdtemp(prefix="feedback-", dir=where)
    with open(team, "rb") as f:
        run([run_script, case + ".in", case + ".ans", feedback + "/"], where, stdin=f)
    path = os.path.join(feedback, "judgeimage.svg")
    return folder.read(path) if os.path.isfile(path) else None


def visualizer_problems(package, top, work):
    """How the package's visualizers fail to picture its first case: a
    build that fails, or no SVG where the format's interface asks for one
    (the input visualizer's standard output, the output visualizer's
    judgeimage.svg in the feedback folder, for the answer as the output);
    and an output visualizer that draws the judge's answer, not the team's
    output it is given: the same picture for an empty output as for the
    answer."""
    problems = []
    if not package.cases:
        return problems
    case = os.path.abspath(package.cases[0])
    shown = os.path.relpath(package.cases[0], top)
    for kind, source in sorted(package.visualizers.items()):
        where = os.path.join(work, kind + "_visualizer")
        shutil.copytree(source, where)
        # A program folder may have a run script alone, nothing to build.
        built = os.path.isfile(os.path.join(where, "build"))
        r = run(["sh", "build"], where, text=True) if built else None
        if built and (r is None or r.returncode != 0):
            problems.append(
                "the %s visualizer does not build: %s"
                % (kind, (r.stderr.strip().splitlines() or [""])[0] if r else "past %d s" % SECONDS)
            )
            continue
        script = os.path.join(where, "run")
        if kind == "input":
            r = run([script, case + ".in", case + ".ans"], where)
            drawn = r.stdout if r else None
        else:
            drawn = picture(script, case, case + ".ans", where)
            if drawn is not None and folder.read(case + ".ans").strip():
                if picture(script, case, os.devnull, where) == drawn:
                    problems.append(
                        "the output visualizer draws the judge's answer, not the team's output: "
                        "an empty output of %s gets the answer's picture" % shown
                    )
        if not drawn or not drawn.startswith(b"<?xml") or b"<svg" not in drawn:
            problems.append("the %s visualizer draws no SVG of %s" % (kind, shown))
    return problems
