"""legacy.py: the Kattis problem package format's legacy version, one of
formats.py's: where each part of a problem (problem.py) goes in the package
folder, and what a judge reads back from it (the archive is folder.py's, as
every format's).

    problem.yaml                      judge/TASK/problem.yaml as it is
    problem_statement/                the statement and its figure
    data/sample/, data/secret/        NAME.in and NAME.ans of each case
    input_validators/TASK/, output_validators/TASK/   the validators' sources
    submissions/FOLDER/               each submission, FOLDER its verdict's
"""

import os
import shutil

import folder
import formats

# Each verdict's folder under submissions/.
FOLDERS = {
    "AC": "accepted",
    "WA": "wrong_answer",
    "TLE": "time_limit_exceeded",
    "RTE": "run_time_error",
}


def write(problem, out):
    """OUT/NAME/, the package of `problem`; returns its folder."""
    top = os.path.join(out, problem.name)
    shutil.rmtree(top, ignore_errors=True)
    folder.copy(problem.settings, os.path.join(top, "problem.yaml"))
    folder.put(os.path.join(top, "problem_statement", "problem.en.tex"), problem.statement)
    if problem.figure:
        name, data = problem.figure
        folder.put(os.path.join(top, "problem_statement", name), data)
    for group, cases in (("sample", problem.samples), ("secret", problem.secret)):
        for name, data, answer in cases:
            folder.put(os.path.join(top, "data", group, name + ".in"), data)
            folder.put(os.path.join(top, "data", group, name + ".ans"), answer)
    for name, kind, source in problem.validators:
        folder.copy(source, os.path.join(top, kind + "_validators", problem.name, name + ".cpp"))
    for verdict, name, source in problem.submissions:
        folder.copy(source, os.path.join(top, "submissions", FOLDERS[verdict], name))
    return top


def recognises(top):
    """A folder whose problem.yaml names no version, or this one."""
    return (
        os.path.isfile(os.path.join(top, "problem.yaml"))
        and folder.settings(top).get("problem_format_version", "legacy") == "legacy"
    )


def settings(top):
    """problem.yaml's validation, memory (MB), time multiplier and output
    limit (MiB; 8, a judge's default, when it sets none); ValueError for a
    validation other than the two this check judges."""
    given = folder.settings(top)
    limits = folder.section(given, "limits")
    validation = given.get("validation", "default")
    if validation not in ("default", "custom"):
        raise ValueError("validation is %r: this check judges default and custom" % (validation,))
    return {
        "validation": validation,
        "memory": folder.number(limits, "memory", 2048),
        "time_multiplier": folder.number(limits, "time_multiplier", 5),
        "output": folder.number(limits, "output", 8),
    }


def submissions(top):
    """Each submission under TOP/submissions/ as (verdict, file name,
    source), by its folder's verdict."""
    return [
        (verdict, os.path.basename(p), p)
        for verdict, name in FOLDERS.items()
        for p in folder.listed(os.path.join(top, "submissions", name), ".cpp")
    ]


def read(top):
    """What a judge takes from the package at TOP, a formats.Package."""
    found = settings(top)

    def listed(*parts, ext=".in"):
        return folder.listed(os.path.join(top, *parts), ext)

    def within(*parts):
        """The sources in each folder of TOP/PARTS, one a validator's."""
        return sorted(p for d in listed(*parts, ext="") for p in folder.listed(d, ".cpp"))

    return formats.Package(
        validation=found["validation"],
        memory=found["memory"],
        output=found["output"],
        # The legacy version states no time limit and holds no invalid
        # inputs, no outputs for the validator alone, no visualizer, nor how
        # its cases were made; a submission's verdict is its first case's
        # that is not AC.
        time_limit=None,
        time_multiplier=found["time_multiplier"],
        time_limit_to_tle=None,
        cases=[p[:-3] for group in ("sample", "secret") for p in listed("data", group)],
        invalid_inputs=[],
        outputs=[],
        input_validators=within("input_validators"),
        output_validators=within("output_validators"),
        submissions=submissions(top),
        expected=None,
        documents=[("statement", p) for p in folder.statements(top, "problem_statement")],
        generated=[],
        visualizers={},
    )
