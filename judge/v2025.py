"""v2025.py: the writer of the Kattis problem package format's 2025-09
version, and its reader for the package check: where each part of a problem
(problem.py) goes in the package folder, and what a judge reads back from
it (the archive is folder.py's, as every format's).

    problem.yaml                      written here from the problem's fields
    statement/, solution/             the statement and its figure; the
                                      solution's description when there is one
    data/sample/, data/secret/        NAME.in and NAME.ans of each case
    data/invalid_input/               NAME.in, each an input to be rejected
    data/valid_output/, data/invalid_output/   NAME.in, .ans and .out, an
                                      output the output validator must accept
                                      or reject
    generators/                       contest-gen's one-file source and
                                      generators.yaml, which makes every case
                                      of data/sample and data/secret again: a
                                      generated one by its command, any other
                                      as a copy of cases/GROUP/NAME.in beside it
    input_validators/NAME.cpp         each input validator, a one-file program
    output_validator/NAME.cpp         the output validator, where there is one:
                                      its presence is what makes validation custom
    submissions/FOLDER/               each submission, FOLDER its verdict's
    input_visualizer/, output_visualizer/   contest-draw's sources with a build
                                      and a run script, for a task it pictures
                                      (the output's picture where answers differ)
"""

import json
import os
import shutil

from folder import copy, keys, put, script
from legacy import FOLDERS

VERSION = "2025-09"
# The format's defaults, written out so that the check reads the factors the
# time limit was chosen by.
MULTIPLIERS = {"ac_to_time_limit": 2.0, "time_limit_to_tle": 1.5}


def number(x):
    """X as problem.yaml writes a number: a whole one without its point."""
    return "%d" % x if float(x) == int(float(x)) else "%g" % float(x)


def settings(problem):
    """problem.yaml's text. The licence is unknown, so no rights_owner: the
    credited authors own the rights, as the format reads it."""
    meta = problem["meta"]
    lines = ["problem_format_version: %s" % VERSION,
             "name: %s" % meta["name"],
             "uuid: %s" % problem["uuid"],
             "credits:",
             "  authors: %s" % meta["rights_owner"],
             "source: %s" % meta["source"],
             "license: %s" % meta["license"],
             "limits:",
             "  time_multipliers:"]
    lines += ["    %s: %s" % (k, number(v)) for k, v in MULTIPLIERS.items()]
    lines.append("  time_limit: %s" % number(problem["time_limit"]))
    lines += ["  %s: %s" % (k, meta[k]) for k in ("memory", "output") if k in meta]
    return ("\n".join(lines) + "\n").encode()


def generators(problem, accepted):
    """generators.yaml's text, in the format's generators framework: the
    root directory's data, a directory for each group, a case each line, its
    name and its command (`contest-gen ARGS`) or the path of its copy; every
    name and value a YAML double-quoted string, JSON's spelling of it."""
    lines = ["# Every case of data/sample and data/secret: a generated one by contest-gen,",
             "# built from contest-gen.cpp beside this file; any other copied from cases/.",
             "type: directory",
             "solution: /submissions/accepted/%s" % accepted,
             "data:"]
    for group, cases in (("sample", problem["samples"]), ("secret", problem["secret"])):
        lines += ["  %s:" % group, "    type: directory", "    data:"]
        for name, _, _ in cases:
            args = problem["generated"].get(name) if group == "secret" else None
            value = "contest-gen " + " ".join(args) if args else "cases/%s/%s.in" % (group, name)
            lines.append("      %s: %s" % (json.dumps(name), json.dumps(value)))
    return ("\n".join(lines) + "\n").encode()


# contest-draw built from its one-file sources in the program's folder, as
# the format runs a program's build script there.
BUILD = """#!/bin/sh
# contest-draw from its one-file sources: nearest.cpp is the fast program,
# built without its main for the matches a nearest drawing shows.
set -e
c++ -O2 -std=gnu++20 -DNO_MAIN -c -o nearest.o nearest.cpp
c++ -O2 -std=gnu++20 -o contest-draw contest-draw.cpp tool-support.cpp nearest.o
"""
# The input visualizer: INPUT [ANSWER], the picture as SVG on standard output.
INPUT_RUN = """#!/bin/sh
# The picture of a case: %s, as SVG on standard output.
exec "$(dirname "$0")/contest-draw" %s "$1"%s
"""
# The output visualizer, invoked as the output validator is: the picture of
# the team's output (standard input) for the case, its fault marked, as the
# feedback folder's judgeimage.svg.
OUTPUT_RUN = """#!/bin/sh
# The picture of the output on standard input for the case INPUT, its fault
# marked, as FEEDBACK_DIR/judgeimage.svg: run INPUT ANSWER FEEDBACK_DIR.
exec "$(dirname "$0")/contest-draw" %s "$1" - -o "${3%%/}/judgeimage.svg"
"""


def visualizer(drawing, folder, run):
    for source in drawing["sources"] + [drawing["core"]]:
        copy(source, os.path.join(folder, os.path.basename(source)))
    script(os.path.join(folder, "build"), BUILD)
    script(os.path.join(folder, "run"), run)


def write(problem, out):
    """OUT/NAME/, the package of `problem`; returns its folder."""
    top = os.path.join(out, problem["name"])
    shutil.rmtree(top, ignore_errors=True)
    put(os.path.join(top, "problem.yaml"), settings(problem))
    put(os.path.join(top, "statement", "problem.en.tex"), problem["statement"])
    if problem["figure"]:
        name, data = problem["figure"]
        put(os.path.join(top, "statement", name), data)
    if problem["solution"]:
        copy(problem["solution"], os.path.join(top, "solution", "solution.en.tex"))
    for group, cases in (("sample", problem["samples"]), ("secret", problem["secret"])):
        for name, data, answer in cases:
            put(os.path.join(top, "data", group, name + ".in"), data)
            put(os.path.join(top, "data", group, name + ".ans"), answer)
    for name, data in problem["invalid"]:
        put(os.path.join(top, "data", "invalid_input", name + ".in"), data)
    for name, accept, data, answer, output in problem["outputs"]:
        group = os.path.join(top, "data", "valid_output" if accept else "invalid_output")
        for ext, part in ((".in", data), (".ans", answer), (".out", output)):
            put(os.path.join(group, name + ext), part)
    copy(problem["generator"], os.path.join(top, "generators", "contest-gen.cpp"))
    accepted = next(name for verdict, name, _ in problem["submissions"] if verdict == "AC")
    put(os.path.join(top, "generators", "generators.yaml"), generators(problem, accepted))
    for group, cases in (("sample", problem["samples"]), ("secret", problem["secret"])):
        for name, data, _ in cases:
            if group == "sample" or name not in problem["generated"]:
                put(os.path.join(top, "generators", "cases", group, name + ".in"), data)
    for name, kind, source in problem["validators"]:
        folder = "input_validators" if kind == "input" else "output_validator"
        copy(source, os.path.join(top, folder, name + ".cpp"))
    for verdict, name, source in problem["submissions"]:
        copy(source, os.path.join(top, "submissions", FOLDERS[verdict], name))
    drawing = problem["drawing"]
    if drawing:
        shown = ("INPUT [ANSWER], the answer's matches drawn", ' ${2:+"$2"}') if drawing["answer"] \
            else ("INPUT, its text", "")
        visualizer(drawing, os.path.join(top, "input_visualizer"),
                   INPUT_RUN % (shown[0], problem["name"], shown[1]))
        if drawing["answer"]:
            visualizer(drawing, os.path.join(top, "output_visualizer"), OUTPUT_RUN % problem["name"])
    return top


def generated(top):
    """generators.yaml read back as the check needs it: each case (a path
    without .in) with the source that makes it, and the arguments to run it
    with, or None where the source is the case's copy."""
    made, group = [], None
    gens = os.path.join(top, "generators")
    with open(os.path.join(gens, "generators.yaml"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("  ") and not line.startswith("   "):
                group = line.strip().rstrip(":")
            elif line.strip().startswith('"'):
                name, value = json.loads("{%s}" % line.strip()).popitem()
                case = os.path.join(top, "data", group, name)
                words = value.split()
                if words[0].endswith(".in"):
                    made.append((case, os.path.join(gens, words[0]), None))
                else:
                    made.append((case, os.path.join(gens, words[0] + ".cpp"), words[1:]))
    return made


def read(top):
    """What a judge takes from the package at TOP, as legacy.read has it:
    the settings (validation custom when output_validator/ is there; the
    stated time limit and its factors), the cases, the inputs to be
    rejected, the outputs to be accepted or rejected (each a path without
    its extension and True to accept), the validators' sources, the
    submissions, how generators.yaml makes each case, and the visualizers'
    folders by kind."""
    found = keys(os.path.join(top, "problem.yaml"))
    limits = {"memory": 2048, "output": 8, "time_limit": None}
    limits.update(MULTIPLIERS)
    task = {k: float(found[k]) if k in found else v for k, v in limits.items()}
    outputs = os.path.join(top, "output_validator")
    task["validation"] = "custom" if os.path.isdir(outputs) else "default"
    task["output_validators"] = sorted(os.path.join(outputs, f) for f in
                                       (os.listdir(outputs) if os.path.isdir(outputs) else [])
                                       if f.endswith(".cpp"))

    def listed(*parts, ext=".in"):
        d = os.path.join(top, *parts)
        return sorted(os.path.join(d, f) for f in (os.listdir(d) if os.path.isdir(d) else [])
                      if f.endswith(ext))
    task["cases"] = [p[:-3] for group in ("sample", "secret") for p in listed("data", group)]
    task["invalid_inputs"] = listed("data", "invalid_input")
    task["outputs"] = [(p[:-3], group == "valid_output") for group in ("valid_output", "invalid_output")
                       for p in listed("data", group)]
    task["input_validators"] = listed("input_validators", ext=".cpp")
    task["submissions"] = [(verdict, os.path.basename(p), p) for verdict, folder in FOLDERS.items()
                           for p in listed("submissions", folder, ext=".cpp")]
    task["generated"] = generated(top)
    task["visualizers"] = {kind: os.path.join(top, kind + "_visualizer") for kind in ("input", "output")
                           if os.path.isdir(os.path.join(top, kind + "_visualizer"))}
    return task
