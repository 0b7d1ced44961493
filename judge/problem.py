"""problem.py: a task's problem as every package format has it, made once
from the registry (tasks.json) and judge/TASK/: its statement and figure,
its sample and secret cases with their answers, its validators, and its
submissions with the verdict each must get, a Problem. Each format's writer
(formats.py) lays it out; nothing here knows a format's folders or files.

The verdicts are AC, WA, TLE and RTE, as tasks.json names them.
"""

import dataclasses
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import types

import cache
import folder
import table

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
VERDICTS = ("AC", "WA", "TLE", "RTE")


def loaded(task):
    """judge/TASK/makers.py loaded, or None where the task has none."""
    path = os.path.join(ROOT, "judge", task["name"], "makers.py")
    if not os.path.isfile(path):
        return None
    spec = importlib.util.spec_from_file_location("%s_makers" % task["name"], path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def makers(task):
    """The makers of the task's made cases, by name: MAKERS of
    judge/TASK/makers.py, each taking a case's seed and size and giving its
    input and the number its name shows (None: none)."""
    module = loaded(task)
    return module.MAKERS if module else {}


def sources(module):
    """The project's Python files that MODULE runs: its own, and those of
    every project module its names reach (a module, or a function or class
    of one), and theirs in turn, in name order."""
    found, todo = set(), [module]
    while todo:
        m = todo.pop()
        path = getattr(m, "__file__", None)
        if not path or not os.path.abspath(path).startswith(ROOT + os.sep) or path in found:
            continue
        found.add(path)
        for value in vars(m).values():
            if not isinstance(value, types.ModuleType):
                value = sys.modules.get(getattr(value, "__module__", None) or "")
            if value is not None:
                todo.append(value)
    return sorted(found)


# Each case of the registry: its name and its input, either a gen command
# line (seed, size, mode, alphabet) or the bytes themselves; its name is its
# place, the label (a generated case's mode) and the size. The registry lists
# them in the order a judge runs them: small and tie-heavy cases first, so
# that a wrong submission meets its fault before it meets the largest cases.
# The small package takes each case's `small` size where it has one (the
# full size divided by 100, but one case per task large enough that a slow
# submission still runs out of time on it).
# A made case is kept (cache.py) by its maker's name, seed and size, the
# Python sources its module runs and the Python that runs them.
def cases(task, small, kept=None):
    kept = kept or cache.Cache(None)
    named, module = [], loaded(task)
    maker = module.MAKERS if module else {}
    for place, case in enumerate(task["package"]["cases"], 1):
        size = case.get("small", case.get("size")) if small else case.get("size")
        if "bytes" in case:
            label, recipe = case["label"], case["bytes"]
        elif "make" in case:
            if case["make"] not in maker:
                sys.exit(
                    "package.py: %s's case %d is made by %s, which judge/%s/makers.py does not have"
                    % (task["name"], place, case["make"], task["name"])
                )
            parts = ["maker", case["make"], case.get("seed"), size, sys.version]
            parts += [cache.file_digest(kept, path) for path in sources(module)]
            recipe, shown = json.loads(
                cache.get(
                    kept,
                    parts,
                    lambda: json.dumps(maker[case["make"]](case.get("seed"), size)).encode(),
                )
            )
            label = case["make"] + ("" if shown is None else "-%d" % shown)
        else:
            recipe = (case["seed"], size, case["mode"], case.get("alphabet", ""))
            label = "%s-%d" % (case["mode"], size)
        named.append(("%02d-%s" % (place, label), recipe))
    return named


def made(task, recipe, bin_dir, kept=None):
    """The input of a case of cases(), and contest-gen's arguments for it
    (None for bytes spelled out or made by a maker), run from BIN_DIR, kept
    in KEPT (cache.py) where given."""
    if isinstance(recipe, str):
        return recipe.encode(), None
    seed, size, mode, alphabet = recipe
    args = [task["name"], "--seed", str(seed), "--size", str(size), "--mode", mode]
    args += ["--alphabet", alphabet] if alphabet else []
    return output(kept or cache.Cache(None), os.path.join(bin_dir, "contest-gen"), args), args


def rows(path):
    """The rows of a table in the edge tables' spelling (table.py)."""
    try:
        return table.read(path)
    except ValueError as e:
        sys.exit("package.py: %s" % e)


def run(cmd, data=None):
    r = subprocess.run(cmd, input=data, capture_output=True)
    if r.returncode != 0:
        sys.exit(
            "package.py: %s failed (status %d): %s"
            % (" ".join(cmd), r.returncode, r.stderr.decode(errors="replace").strip())
        )
    return r.stdout


def output(kept, program, args, data=None):
    """The standard output of PROGRAM run with ARGS on the input DATA, kept
    (cache.py) by the program's bytes, the arguments and the input."""
    return cache.get(
        kept,
        ["run", cache.file_digest(kept, program), args, data],
        lambda: run([program] + args, data),
    )


def figure(task, bin_dir, statement):
    """The statement's figure, drawn by BIN_DIR/contest-draw from the first
    sample, so that the two cannot drift apart; None for a task contest-draw
    cannot picture. The statement includes it at a fixed scale, not at a
    share of the text's width, so that its text has the body's size: the PNG
    is drawn at twice the SVG's size and holds no resolution, so pdflatex
    reads it at 72 dpi, a pixel a big point; at scale 0.4 an SVG pixel is
    0.8 bp, and the drawings' labels (13 px, the nearest figure's; 11 to 18 px
    the textpos one's) are 9 to 14 bp beside the statement class's 10 pt body.
    A figure wider than that class's text (1 in margins: 451 bp on A4, 468 on
    letter) at the statement's scale is refused."""
    if not task["draw"]:
        return None
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, "sample-1.png")
        run(
            [
                os.path.join(bin_dir, "contest-draw"),
                task["name"],
                os.path.join(ROOT, "judge", task["name"], "sample", "1.in"),
                "--png",
                "-o",
                png,
            ]
        )
        data = folder.read(png)
    tex = statement.decode("utf-8")
    key = "\\includegraphics[scale="
    at = tex.find(key)
    end = tex.find("]{sample-1.png}", at)
    if at < 0 or end < 0:
        sys.exit(
            "package.py: %s's statement does not include sample-1.png at a scale" % task["name"]
        )
    scale = float(tex[at + len(key) : end])
    width = int.from_bytes(data[16:20], "big")  # IHDR's width
    if width * scale > 451:
        sys.exit(
            "package.py: %s's figure is %.0f bp wide at scale %g, more than the text's 451"
            % (task["name"], width * scale, scale)
        )
    return ("sample-1.png", data)


def drawing(task, bundles, cores):
    """contest-draw's one-file sources, for a task it pictures (None for
    another): the drawing and the tools' support, and the programs CORES
    names (scripts/tasks.py's draw_cores, each with its `source` here), whose
    cores contest-draw links for every task, to be built without their main
    (NO_MAIN); and whether a case's picture shows the judge's answer too, as
    it does where answers differ (a task with an output validator)."""
    if not task["draw"]:
        return None
    return {
        "sources": [os.path.join(bundles, n + ".cpp") for n in ("contest-draw", "tool-support")],
        "cores": [dict(c, source=os.path.join(bundles, c["program"] + ".cpp")) for c in cores],
        "answer": any(v["kind"] == "output" for v in task["package"]["validators"]),
    }


@dataclasses.dataclass(frozen=True, kw_only=True)
class Problem:
    """A task's problem as every format's writer takes it (make below)."""

    name: str  # the task's
    settings: str  # judge/TASK/problem.yaml, the legacy package's as it is
    meta: dict  # that file as a YAML loader reads it
    uuid: str  # the registry's package.uuid
    time_limit: float  # the registry's package.time_limit, s
    statement: bytes  # judge/TASK/problem.en.tex
    figure: tuple | None  # (file name, bytes) of the statement's figure; None: none
    solution: str | None  # judge/TASK/solution.en.tex; None while the task has none
    # (name, input, answer), each answer the fast program's, in the order a
    # judge runs them.
    samples: list
    secret: list
    invalid: list  # (name, input): every input the input validator must reject
    # The output validator's own cases, judge/TASK/outputs.txt: (name, True
    # to accept, input, the judge's answer, output).
    outputs: list
    validators: list  # (name, kind "input" or "output", one-file source)
    submissions: list  # (verdict AC, WA, TLE or RTE, file name, source)
    generator: str  # contest-gen's one-file source
    # contest-gen's arguments for each generated secret case, by its name
    # (the other cases are their bytes alone).
    generated: dict
    drawing: dict | None  # what a picture of its cases is made from (drawing above)


def make(task, bin_dir, bundles, small, cores, kept=None):
    """The Problem of `task`, its answers by the fast program of BIN_DIR, its
    sources from BUNDLES, at the small size or the full one; CORES are the
    registry's draw_cores, which every drawing links. Its cases and answers
    are those KEPT holds (a cache.Cache) where nothing that makes them
    changed, and are kept there."""
    kept = kept or cache.Cache(None)
    src = os.path.join(ROOT, "judge", task["name"])
    fast = os.path.join(bin_dir, task["programs"][0]["name"])
    statement = folder.read(os.path.join(src, "problem.en.tex"))

    def case(name, data):
        return (name, data, output(kept, fast, [], data))

    samples = [
        case(name[:-3], folder.read(os.path.join(src, "sample", name)))
        for name in sorted(os.listdir(os.path.join(src, "sample")))
    ]
    secret, generated = [], {}
    for name, recipe in cases(task, small, kept):
        data, args = made(task, recipe, bin_dir, kept)
        if args:
            generated[name] = args
        secret.append(case(name, data))
    validators = [
        (v["name"], v["kind"], os.path.join(bundles, v["name"] + ".cpp"))
        for v in task["package"]["validators"]
    ]
    # The fast program is the accepted solution; a slow one that runs out of
    # time on the largest cases, or refuses them, is the submission its
    # verdict names; judge/TASK/wrong_answer holds the faulty ones.
    submissions = []
    for verdict, programs in task["package"]["submissions"].items():
        assert verdict in VERDICTS, verdict
        submissions += [(verdict, p + ".cpp", os.path.join(bundles, p + ".cpp")) for p in programs]
    wrong = os.path.join(src, "wrong_answer")
    submissions += [("WA", name, os.path.join(wrong, name)) for name in sorted(os.listdir(wrong))]
    invalid = [
        (name, b"".join(pieces))
        for name, accept, _, pieces in rows(os.path.join(src, "edges.txt"))
        if not accept
    ]
    solution = os.path.join(src, "solution.en.tex")
    # The output validator's own cases, with the judge's answer to each.
    path = os.path.join(src, "outputs.txt")
    outputs = []
    for name, accept, _, pieces in rows(path) if os.path.isfile(path) else []:
        if len(pieces) != 2:
            sys.exit("package.py: %s: the row %s is not an input and an output" % (path, name))
        outputs.append((name, accept, pieces[0], output(kept, fast, [], pieces[0]), pieces[1]))
    return Problem(
        name=task["name"],
        settings=os.path.join(src, "problem.yaml"),
        meta=folder.settings(src),
        uuid=task["package"]["uuid"],
        time_limit=task["package"]["time_limit"]["seconds"],
        solution=solution if os.path.isfile(solution) else None,
        invalid=invalid,
        generator=os.path.join(bundles, "contest-gen.cpp"),
        generated=generated,
        outputs=outputs,
        drawing=drawing(task, bundles, cores),
        statement=statement,
        figure=figure(task, bin_dir, statement),
        samples=samples,
        secret=secret,
        validators=validators,
        submissions=submissions,
    )
