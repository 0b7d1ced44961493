"""toy.py: a third package format for package_test, as a newcomer adds one: this
module and its row in formats.FORMATS. A flat folder a judge of our own
might take, marked by toy.txt:

    toy.txt                   the format's mark
    problem.tex               the statement
    sample/, secret/          NAME.in and NAME.ans of each case
    validators/NAME.cpp       the input validators; answers compared by tokens
    submissions/VERDICT/      each submission under its verdict, AC, WA, TLE or RTE
"""

import os
import shutil

import folder
import formats


def write(problem, out):
    top = os.path.join(out, problem.name)
    shutil.rmtree(top, ignore_errors=True)
    folder.put(os.path.join(top, "toy.txt"), b"toy\n")
    folder.put(os.path.join(top, "problem.tex"), problem.statement)
    for group, cases in (("sample", problem.samples), ("secret", problem.secret)):
        for name, data, answer in cases:
            folder.put(os.path.join(top, group, name + ".in"), data)
            folder.put(os.path.join(top, group, name + ".ans"), answer)
    for name, kind, source in problem.validators:
        if kind == "input":
            folder.copy(source, os.path.join(top, "validators", name + ".cpp"))
    for verdict, name, source in problem.submissions:
        folder.copy(source, os.path.join(top, "submissions", verdict, name))
    return top


def recognises(top):
    return os.path.isfile(os.path.join(top, "toy.txt"))


def read(top):
    return formats.Package(
        validation="default",
        memory=1024.0,
        output=8.0,
        time_limit=None,
        time_multiplier=5.0,
        time_limit_to_tle=None,
        cases=[
            p[:-3]
            for group in ("sample", "secret")
            for p in folder.listed(os.path.join(top, group), ".in")
        ],
        invalid_inputs=[],
        outputs=[],
        input_validators=folder.listed(os.path.join(top, "validators"), ".cpp"),
        output_validators=[],
        submissions=[
            (verdict, os.path.basename(p), p)
            for verdict in ("AC", "WA", "TLE", "RTE")
            for p in folder.listed(os.path.join(top, "submissions", verdict), ".cpp")
        ],
        expected=None,
        documents=[("statement", os.path.join(top, "problem.tex"))],
        generated=[],
        visualizers={},
    )
