"""legacy.py: the writer of the Kattis problem package format's legacy
version, and its reader for the package check: where each part of a problem
(problem.py) goes in the package folder, and what a judge reads back from
it (the archive is folder.py's, as every format's).

    problem.yaml                      judge/TASK/problem.yaml as it is
    problem_statement/                the statement and its figure
    data/sample/, data/secret/        NAME.in and NAME.ans of each case
    input_validators/TASK/, output_validators/TASK/   the validators' sources
    submissions/FOLDER/               each submission, FOLDER its verdict's
"""

import os
import shutil

from folder import copy, keys, put

# Each verdict's folder under submissions/.
FOLDERS = {
    "AC": "accepted",
    "WA": "wrong_answer",
    "TLE": "time_limit_exceeded",
    "RTE": "run_time_error",
}


def write(problem, out):
    """OUT/NAME/, the package of `problem`; returns its folder."""
    top = os.path.join(out, problem["name"])
    shutil.rmtree(top, ignore_errors=True)
    copy(problem["settings"], os.path.join(top, "problem.yaml"))
    put(os.path.join(top, "problem_statement", "problem.en.tex"), problem["statement"])
    if problem["figure"]:
        name, data = problem["figure"]
        put(os.path.join(top, "problem_statement", name), data)
    for group, cases in (("sample", problem["samples"]), ("secret", problem["secret"])):
        for name, data, answer in cases:
            put(os.path.join(top, "data", group, name + ".in"), data)
            put(os.path.join(top, "data", group, name + ".ans"), answer)
    for name, kind, source in problem["validators"]:
        copy(source, os.path.join(top, kind + "_validators", problem["name"], name + ".cpp"))
    for verdict, name, source in problem["submissions"]:
        copy(source, os.path.join(top, "submissions", FOLDERS[verdict], name))
    return top


def settings(top):
    """problem.yaml's validation, memory (MB), time multiplier and output
    limit (MiB; 8, a judge's default, when it sets none)."""
    found = {"validation": "default", "memory": 2048, "time_multiplier": 5, "output": 8}
    given = keys(os.path.join(top, "problem.yaml"))
    for key in found:
        if key in given:
            found[key] = given[key] if key == "validation" else float(given[key])
    return found


def read(top):
    """What a judge takes from the package at TOP: its settings, its cases
    (paths without .in and .ans, samples first, each group in name order),
    its input validators' and output validator's sources, and its
    submissions as (verdict, file name, source)."""
    found = settings(top)
    # The legacy version states no time limit and holds no invalid inputs,
    # no outputs for the validator alone, no visualizer, nor how its cases
    # were made; a submission's verdict is its first case's that is not AC.
    found["time_limit"], found["invalid_inputs"], found["outputs"] = None, [], []
    found["expected"] = None
    statements = os.path.join(top, "problem_statement")
    found["documents"] = [
        ("statement", os.path.join(statements, f))
        for f in sorted(os.listdir(statements))
        if f.startswith("problem.") and f.endswith(".tex")
    ]
    found["generated"], found["visualizers"] = [], {}
    found["cases"] = [
        os.path.join(top, "data", group, name[:-3])
        for group in ("sample", "secret")
        for name in sorted(os.listdir(os.path.join(top, "data", group)))
        if name.endswith(".in")
    ]
    validators = os.path.join(top, "input_validators")
    found["input_validators"] = sorted(
        os.path.join(validators, d, f)
        for d in sorted(os.listdir(validators))
        for f in os.listdir(os.path.join(validators, d))
        if f.endswith(".cpp")
    )
    outputs = os.path.join(top, "output_validators")
    found["output_validators"] = sorted(
        os.path.join(outputs, d, f)
        for d in (sorted(os.listdir(outputs)) if os.path.isdir(outputs) else [])
        for f in os.listdir(os.path.join(outputs, d))
        if f.endswith(".cpp")
    )
    found["submissions"] = [
        (verdict, f, os.path.join(top, "submissions", folder, f))
        for verdict, folder in FOLDERS.items()
        if os.path.isdir(os.path.join(top, "submissions", folder))
        for f in sorted(os.listdir(os.path.join(top, "submissions", folder)))
        if f.endswith(".cpp")
    ]
    return found
