"""legacy.py: the writer of the Kattis problem package format's legacy
version, and its reader for the package check: where each part of a problem
(problem.py) goes in the package folder, the archive a contest system
imports, and what a judge reads back from both.

    problem.yaml                      judge/TASK/problem.yaml as it is
    problem_statement/                the statement and its figure
    data/sample/, data/secret/        NAME.in and NAME.ans of each case
    input_validators/TASK/, output_validators/TASK/   the validators' sources
    submissions/FOLDER/               each submission, FOLDER its verdict's
"""

import os
import shutil
import stat
import zipfile

# Each verdict's folder under submissions/.
FOLDERS = {"AC": "accepted", "WA": "wrong_answer", "TLE": "time_limit_exceeded",
           "RTE": "run_time_error"}


def put(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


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


def files(top):
    """Every file under TOP, as archive names, sorted."""
    return sorted(os.path.relpath(os.path.join(d, f), top).replace(os.sep, "/")
                  for d, _, names in os.walk(top) for f in names)


def archive(top):
    """TOP.zip, the package as a contest system imports it: every file under
    TOP at the archive's root (problem.yaml at the top), in sorted order, each
    a regular file with one fixed time and mode, so that the same package
    gives the same bytes."""
    with zipfile.ZipFile(top + ".zip", "w") as z:
        for name in files(top):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.create_system = 3  # Unix, so that the mode below is read
            # The file type too: without it unzip -Z and some importers see
            # neither a file nor a folder.
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            with open(os.path.join(top, name), "rb") as f:
                z.writestr(info, f.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


def archive_problems(top):
    """TOP.zip must hold every file of the folder TOP at its root, byte for
    byte, and nothing else."""
    path = top.rstrip("/") + ".zip"
    if not os.path.isfile(path):
        return ["no archive %s" % path]
    present = files(top)
    problems = []
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        for name in sorted(set(names) ^ set(present)):
            problems.append("%s: %s %s" % (os.path.basename(path), name,
                                           "only in the archive" if name in names
                                           else "missing from the archive"))
        if len(names) != len(set(names)):
            problems.append("%s holds a name twice" % os.path.basename(path))
        for name in sorted(set(names) & set(present)):
            with open(os.path.join(top, name), "rb") as f:
                if z.read(name) != f.read():
                    problems.append("%s: %s differs from the folder's" %
                                    (os.path.basename(path), name))
    return problems


def settings(top):
    """problem.yaml's validation, memory (MB), time multiplier and output
    limit (MiB; 8, a judge's default, when it sets none)."""
    found = {"validation": "default", "memory": 2048, "time_multiplier": 5, "output": 8}
    with open(os.path.join(top, "problem.yaml"), encoding="utf-8") as f:
        for line in f:
            key, _, value = line.strip().partition(":")
            if key in found and value.strip():
                found[key] = value.strip() if key == "validation" else float(value)
    return found


def read(top):
    """What a judge takes from the package at TOP: its settings, its cases
    (paths without .in and .ans, samples first, each group in name order),
    its input validators' and output validator's sources, and its
    submissions as (verdict, file name, source)."""
    found = settings(top)
    found["cases"] = [os.path.join(top, "data", group, name[:-3])
                      for group in ("sample", "secret")
                      for name in sorted(os.listdir(os.path.join(top, "data", group)))
                      if name.endswith(".in")]
    validators = os.path.join(top, "input_validators")
    found["input_validators"] = sorted(
        os.path.join(validators, d, f) for d in sorted(os.listdir(validators))
        for f in os.listdir(os.path.join(validators, d)) if f.endswith(".cpp"))
    outputs = os.path.join(top, "output_validators")
    found["output_validators"] = sorted(
        os.path.join(outputs, d, f) for d in (sorted(os.listdir(outputs)) if os.path.isdir(outputs) else [])
        for f in os.listdir(os.path.join(outputs, d)) if f.endswith(".cpp"))
    found["submissions"] = [(verdict, f, os.path.join(top, "submissions", folder, f))
                            for verdict, folder in FOLDERS.items()
                            if os.path.isdir(os.path.join(top, "submissions", folder))
                            for f in sorted(os.listdir(os.path.join(top, "submissions", folder)))
                            if f.endswith(".cpp")]
    return found
