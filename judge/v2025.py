"""v2025.py: the Kattis problem package format's 2025-09 version, one of
formats.py's: where each part of a problem (problem.py) goes in the package
folder, and what a judge reads back from it (the archive is folder.py's, as
every format's).

    problem.yaml                      written here from the problem's fields
    statement/, solution/             the statement and its figure; the
                                      solution's description when there is one
    data/sample/, data/secret/        NAME.in and NAME.ans of each case
    data/invalid_input/               NAME.in, each an input to be rejected
    data/valid_output/, data/invalid_output/   NAME.in, .ans and .out, an
                                      output the output validator must accept
                                      or reject
    generators/                       contest-gen's one-file source, a
                                      README.txt, and generators.yaml, which
                                      makes every case of data/ again: a
                                      generated one by its command, any other
                                      as a copy of cases/GROUP/NAME.* beside it
    input_validators/NAME.cpp         each input validator, a one-file program
    output_validator/NAME.cpp         the output validator, where there is one:
                                      its presence is what makes validation custom
    submissions/FOLDER/               each submission, FOLDER its verdict's
    input_visualizer/, output_visualizer/   contest-draw's sources with a build
                                      and a run script and a README, for a
                                      task it pictures
"""

import json
import os
import shutil
import textwrap

import yaml

import folder
import formats
import legacy

VERSION = "2025-09"
# The format's defaults, written out so that the check reads the factors the
# time limit was chosen by.
MULTIPLIERS = {"ac_to_time_limit": 2.0, "time_limit_to_tle": 1.5}


# What each default folder of submissions/ asks of a submission over every
# case, by the folder's verdict: the verdicts a case may get, and those one
# case at least must.
EXPECTED = {
    "AC": ({"AC"}, set()),
    "WA": ({"AC", "WA"}, {"WA"}),
    "TLE": ({"AC", "TLE"}, {"TLE"}),
    "RTE": ({"AC", "RTE"}, {"RTE"}),
}


def number(x):
    """X as problem.yaml writes a number: a whole one without its point."""
    return "%d" % x if float(x) == int(float(x)) else "%g" % float(x)


def settings(problem):
    """problem.yaml's text. The licence is unknown, so no rights_owner: the
    credited authors own the rights, as the format reads it."""
    meta = problem.meta
    lines = [
        "problem_format_version: %s" % VERSION,
        "name: %s" % meta["name"],
        "uuid: %s" % problem.uuid,
        "credits:",
        "  authors: %s" % meta["rights_owner"],
        "source: %s" % meta["source"],
        "license: %s" % meta["license"],
        "limits:",
        "  time_multipliers:",
    ]
    lines += ["    %s: %s" % (k, number(v)) for k, v in MULTIPLIERS.items()]
    lines.append("  time_limit: %s" % number(problem.time_limit))
    limits = meta.get("limits") or {}
    lines += ["  %s: %s" % (k, limits[k]) for k in ("memory", "output") if k in limits]
    return ("\n".join(lines) + "\n").encode()


# The groups of data/, in its order, and the files a copied case may have: an
# input to be rejected has no answer; an output for the validator alone comes
# with its input and answer.
GROUPS = ("sample", "secret", "invalid_input", "valid_output", "invalid_output")
EXTENSIONS = (".in", ".ans", ".out")


def groups(problem):
    """Each group of data/ with its cases as generators.yaml lists them,
    (name, recipe): the recipe contest-gen's arguments (a list), or the
    bytes of the case's copy by extension (a dict)."""
    outputs = {True: [], False: []}
    for name, accept, data, answer, output in problem.outputs:
        outputs[accept].append((name, {".in": data, ".ans": answer, ".out": output}))
    found = {
        "sample": [(name, {".in": data}) for name, data, _ in problem.samples],
        "secret": [
            (name, problem.generated.get(name) or {".in": data}) for name, data, _ in problem.secret
        ],
        "invalid_input": [(name, {".in": data}) for name, data in problem.invalid],
        "valid_output": outputs[True],
        "invalid_output": outputs[False],
    }
    return [(group, found[group]) for group in GROUPS if found[group]]


def generators(problem, accepted):
    """generators.yaml's text, in the format's generators framework: the
    solution that writes the answers, contest-gen as a generator of one
    source, and a directory of cases for each group of data/, each case by
    its command (`contest-gen ARGS`) or by the path of its copy under
    generators/ without an extension (`copy:`). Every name and value is a
    YAML double-quoted string, in JSON's spelling."""
    lines = [
        "# Every case of data/: a generated one by contest-gen, any other copied from",
        "# cases/. README.txt says how to make them again.",
        "solution: /submissions/accepted/%s" % accepted,
        "generators:",
        "  contest-gen:",
        "    - contest-gen.cpp",
        "data:",
    ]
    for group, cases in groups(problem):
        lines += ["  %s:" % group, "    data:"]
        for name, recipe in cases:
            if isinstance(recipe, list):
                command = "contest-gen " + " ".join(recipe)
                lines.append("      %s: %s" % (json.dumps(name), json.dumps(command)))
            else:
                lines += [
                    "      %s:" % json.dumps(name),
                    "        copy: %s" % json.dumps("cases/%s/%s" % (group, name)),
                ]
    return ("\n".join(lines) + "\n").encode()


# How the cases are made again by hand, as the format asks of generators/.
GENERATORS_README = """How the cases in data/ were made

contest-gen.cpp is the generator, one C++20 source file:

    c++ -O2 -std=gnu++20 -o contest-gen contest-gen.cpp

generators.yaml names every case of data/ by group. A case with a command
is its output, written to standard output, byte for byte:

    ./contest-gen TASK --seed S --size N --mode M [--alphabet A] > CASE.in

The same command makes the same bytes on every machine. Every other case is
a copy: `copy: cases/GROUP/NAME` is generators/cases/GROUP/NAME.in, with
NAME.ans and NAME.out beside it for an output the validator is to accept or
reject. The answers (.ans) of data/sample and data/secret are the output of
the solution generators.yaml names, %s, on each input.
"""
# What a visualizer's folder needs, as the format asks of a program with a
# build script: what it is, a sentence for each core it links, and its use.
VISUALIZER_README = """contest-draw, built from its one-file sources by `build` with the C++
compiler `c++` (C++20); nothing else is needed. `run` is the program.%s
%s
"""
README_CORE = (
    "%(program)s.cpp is the %(task)s task's fast program, built without its main: contest-draw"
    " links it for every task, for %(what)s a %(drawn)s picture shows."
)
# The width the README's sentences and the build script's comment are filled to.
WIDTH = 76
INPUT_USE = """
    run INPUT%s > picture.svg

draws the case as SVG. A drawing has a size limit: a case above it is
refused with one line on standard error and no picture."""
OUTPUT_USE = """
    run INPUT ANSWER FEEDBACK_DIR < OUTPUT

is run as the output validator is, and writes FEEDBACK_DIR/judgeimage.svg,
a picture of OUTPUT with its first fault marked. It exits 0 when OUTPUT is
right, 1 when the picture shows a fault, and 3 with no picture for a case
it does not draw (more points than nearest's drawing holds)."""


# contest-draw built from its one-file sources in the program's folder, as
# the format runs a program's build script there: each core it links an
# object of its own, built without its main.
BUILD = """#!/bin/sh
%s
set -e
%s
"""
BUILD_CORE = (
    "%(program)s.cpp is the fast program, built without its main for %(what)s a %(drawn)s"
    " drawing shows"
)
COMPILE_CORE = "c++ -O2 -std=gnu++20 -DNO_MAIN -c -o %(program)s.o %(program)s.cpp"
LINK = "c++ -O2 -std=gnu++20 -o contest-draw %s"


def build_script(drawing):
    """The build script of a visualizer of DRAWING (problem.py's drawing)."""
    cores = drawing["cores"]
    what = "contest-draw from its one-file sources" + (
        ": " + "; ".join(BUILD_CORE % c for c in cores) if cores else ""
    )
    files = [os.path.basename(s) for s in drawing["sources"]]
    files += ["%s.o" % c["program"] for c in cores]
    lines = [COMPILE_CORE % c for c in cores] + [LINK % " ".join(files)]
    return BUILD % (
        textwrap.fill(what + ".", WIDTH, initial_indent="# ", subsequent_indent="# "),
        "\n".join(lines),
    )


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


def visualizer(drawing, where, run, use):
    for source in drawing["sources"] + [c["source"] for c in drawing["cores"]]:
        folder.copy(source, os.path.join(where, os.path.basename(source)))
    folder.script(os.path.join(where, "build"), build_script(drawing))
    folder.script(os.path.join(where, "run"), run)
    cores = " ".join(README_CORE % c for c in drawing["cores"])
    folder.put(
        os.path.join(where, "README"),
        (VISUALIZER_README % ("\n" + textwrap.fill(cores, WIDTH) if cores else "", use)).encode(),
    )


def write(problem, out):
    """OUT/NAME/, the package of `problem`; returns its folder."""
    top = os.path.join(out, problem.name)
    shutil.rmtree(top, ignore_errors=True)
    folder.put(os.path.join(top, "problem.yaml"), settings(problem))
    folder.put(os.path.join(top, "statement", "problem.en.tex"), problem.statement)
    if problem.figure:
        name, data = problem.figure
        folder.put(os.path.join(top, "statement", name), data)
    if problem.solution:
        folder.copy(problem.solution, os.path.join(top, "solution", "solution.en.tex"))
    for group, cases in (("sample", problem.samples), ("secret", problem.secret)):
        for name, data, answer in cases:
            folder.put(os.path.join(top, "data", group, name + ".in"), data)
            folder.put(os.path.join(top, "data", group, name + ".ans"), answer)
    for name, data in problem.invalid:
        folder.put(os.path.join(top, "data", "invalid_input", name + ".in"), data)
    for name, accept, data, answer, output in problem.outputs:
        group = os.path.join(top, "data", "valid_output" if accept else "invalid_output")
        for ext, part in ((".in", data), (".ans", answer), (".out", output)):
            folder.put(os.path.join(group, name + ext), part)
    folder.copy(problem.generator, os.path.join(top, "generators", "contest-gen.cpp"))
    accepted = next(name for verdict, name, _ in problem.submissions if verdict == "AC")
    folder.put(os.path.join(top, "generators", "generators.yaml"), generators(problem, accepted))
    folder.put(
        os.path.join(top, "generators", "README.txt"), (GENERATORS_README % accepted).encode()
    )
    for group, cases in groups(problem):
        for name, recipe in cases:
            if isinstance(recipe, dict):
                for ext, data in recipe.items():
                    folder.put(os.path.join(top, "generators", "cases", group, name + ext), data)
    for name, kind, source in problem.validators:
        where = "input_validators" if kind == "input" else "output_validator"
        folder.copy(source, os.path.join(top, where, name + ".cpp"))
    for verdict, name, source in problem.submissions:
        folder.copy(source, os.path.join(top, "submissions", legacy.FOLDERS[verdict], name))
    drawing = problem.drawing
    if drawing:
        shown = (
            ("INPUT [ANSWER], the answer's matches drawn", ' ${2:+"$2"}')
            if drawing["answer"]
            else ("INPUT, its text", "")
        )
        visualizer(
            drawing,
            os.path.join(top, "input_visualizer"),
            INPUT_RUN % (shown[0], problem.name, shown[1]),
            INPUT_USE % (" [ANSWER]" if drawing["answer"] else ""),
        )
        visualizer(
            drawing,
            os.path.join(top, "output_visualizer"),
            OUTPUT_RUN % problem.name,
            OUTPUT_USE,
        )
    return top


def recognises(top):
    """A folder whose problem.yaml names this version."""
    return (
        os.path.isfile(os.path.join(top, "problem.yaml"))
        and folder.settings(top).get("problem_format_version") == VERSION
    )


def plain(name):
    """Whether NAME is one name, as a group or a case of generators.yaml
    must be: a string, not a path."""
    return isinstance(name, str) and name not in ("", ".", "..") and "/" not in name


def generated(top):
    """generators.yaml read back (by PyYAML) as the check needs it: each case
    (a path without its extension) with the source that makes it and the
    arguments to run it with, or, for a copy, its files (paths by extension)
    and None; none for a package without one, which the format allows.
    ValueError for a file that is not YAML or not of the shape generators()
    writes, for a path in it that is absolute or climbs out with '..' (the
    archive a judge imports holds only what is under the package), and for a
    solution that is not one of the package's accepted submissions."""
    gens = os.path.join(top, "generators")
    if not os.path.isfile(os.path.join(gens, "generators.yaml")):
        return []
    with open(os.path.join(gens, "generators.yaml"), encoding="utf-8") as f:
        try:
            described = yaml.safe_load(f)
        except yaml.YAMLError as e:
            why = " ".join(str(e).split())
            raise ValueError("generators/generators.yaml is not YAML: %s" % why)

    def shaped(ok, what):
        if not ok:
            raise ValueError("generators/generators.yaml: %s, not what this reader reads" % what)

    def within(path, what):
        """PATH, a file generators.yaml names, under generators/."""
        if not folder.relative(path):
            raise ValueError(
                "generators/generators.yaml: %s %s, a path out of generators/ (absolute or "
                "with '..')" % (what, path)
            )
        return os.path.join(gens, path)

    shaped(isinstance(described, dict) and isinstance(described.get("data"), dict), "no map data:")
    solution = described.get("solution")
    if solution is not None:
        accepted = os.path.join(top, "submissions", legacy.FOLDERS["AC"])
        if not (
            isinstance(solution, str)
            and solution.startswith("/")
            and folder.relative(solution[1:])
            and os.path.dirname(os.path.join(top, solution[1:])) == accepted
            and os.path.isfile(os.path.join(top, solution[1:]))
        ):
            raise ValueError(
                "generators/generators.yaml: the solution %s is no accepted submission of the "
                "package (/submissions/accepted/NAME)" % (solution,)
            )
    programs = {}
    given = described.get("generators") or {}
    shaped(isinstance(given, dict), "generators: is no map")
    for name, files in given.items():
        shaped(
            isinstance(files, list) and files and all(isinstance(f, str) and f for f in files),
            "generator %s names no file" % name,
        )
        programs[name] = [within(f, "the generator %s names" % name) for f in files][0]
    made = []
    for group, content in described["data"].items():
        shaped(
            plain(group) and isinstance(content, dict) and isinstance(content.get("data"), dict),
            "group %s has no map data:" % group,
        )
        for name, recipe in content["data"].items():
            shaped(
                plain(name)
                and (
                    isinstance(recipe, str)
                    and recipe.split()
                    or isinstance(recipe, dict)
                    and list(recipe) == ["copy"]
                    and isinstance(recipe["copy"], str)
                    and recipe["copy"]
                ),
                "case %s/%s is neither a command nor a copy" % (group, name),
            )
            case = os.path.join(top, "data", group, name)
            where = "case %s/%s" % (group, name)
            if isinstance(recipe, dict):
                copied = within(recipe["copy"], where + " copies")
                made.append(
                    (
                        case,
                        {ext: copied + ext for ext in EXTENSIONS if os.path.isfile(copied + ext)},
                        None,
                    )
                )
            else:
                words = recipe.split()
                program = programs.get(words[0]) or within(words[0], where + " runs")
                made.append((case, program, words[1:]))
    return made


def read(top):
    """What a judge takes from the package at TOP, a formats.Package:
    validation custom when output_validator/ is there; the stated time limit
    and its factors; every case of data/ run as in the legacy version, and
    its inputs to be rejected and outputs to be judged; how generators.yaml
    makes each case; the visualizers' folders by kind."""
    limits = folder.section(folder.settings(top), "limits")
    factors = folder.section(limits, "time_multipliers")

    def listed(*parts, ext=".in"):
        return folder.listed(os.path.join(top, *parts), ext)

    return formats.Package(
        validation="custom" if os.path.isdir(os.path.join(top, "output_validator")) else "default",
        memory=folder.number(limits, "memory", 2048),
        output=folder.number(limits, "output", 8),
        time_limit=folder.number(limits, "time_limit", None),
        time_multiplier=folder.number(factors, "ac_to_time_limit", MULTIPLIERS["ac_to_time_limit"]),
        time_limit_to_tle=folder.number(
            factors, "time_limit_to_tle", MULTIPLIERS["time_limit_to_tle"]
        ),
        cases=[p[:-3] for group in ("sample", "secret") for p in listed("data", group)],
        invalid_inputs=listed("data", "invalid_input"),
        outputs=[
            (p[:-3], group == "valid_output")
            for group in ("valid_output", "invalid_output")
            for p in listed("data", group)
        ],
        input_validators=listed("input_validators", ext=".cpp"),
        output_validators=listed("output_validator", ext=".cpp"),
        submissions=legacy.submissions(top),
        expected=EXPECTED,
        documents=[("statement", p) for p in folder.statements(top, "statement")]
        + [("solution", p) for p in listed("solution", ext=".tex")],
        generated=generated(top),
        visualizers={
            kind: os.path.join(top, kind + "_visualizer")
            for kind in ("input", "output")
            if os.path.isdir(os.path.join(top, kind + "_visualizer"))
        },
    )
