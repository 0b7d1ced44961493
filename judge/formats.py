#!/usr/bin/env python3
"""formats.py: the formats a problem package is written in, each once, and
the record every format's reader gives the check.

    formats.py folders [--size full|small]

prints the folder each format's packages go to under build/, one a line (the
Makefile's), `-small` appended for the small packages.

A format is a module of judge/ and a row of FORMATS. The module has three
functions: write(problem, out), the package of a problem (problem.py's
Problem) in OUT/NAME/, returning that folder; recognises(top), whether the
package folder TOP is in the format; and read(top), what a judge takes from
it, a Package. package.py writes every problem in each format and reads it
back; package_check.py reads each package by the one format that recognises
it, and knows no format's folders.
"""

import argparse
import dataclasses
import importlib
import os
import sys

from folder import inside

# Each format: its module (judge/MODULE.py) and the folder under build/ its
# packages go to.
FORMATS = [
    ("legacy", "package"),
    ("v2025", "package-2025-09"),
]
FUNCTIONS = ("write", "recognises", "read")


@dataclasses.dataclass(frozen=True, kw_only=True)
class Package:
    """What a judge takes from a package folder, every field given by each
    format's read: paths are under the folder as it was named, a case's
    without its extension (CASE.in, CASE.ans)."""

    validation: str  # "custom": the output validator judges; "default": token comparison
    memory: float  # the memory limit, MB
    output: float  # the output limit, MiB
    time_limit: float | None  # the stated limit, s; None: a judge infers one
    # The slowest accepted case times this is the limit a judge infers, and
    # the least a stated one may be.
    time_multiplier: float
    # A stated limit is at most the slowest case of each submission that must
    # run out of time divided by this; None: not held to one.
    time_limit_to_tle: float | None
    cases: list  # samples first, then the secret cases, each group in name order
    invalid_inputs: list  # .in paths the input validator must reject
    outputs: list  # (case, True to accept): CASE.in, .ans and .out the output validator judges
    input_validators: list  # their sources
    output_validators: list  # their sources; the first judges when validation is custom
    submissions: list  # (verdict AC, WA, TLE or RTE, file name, source)
    # By verdict, the verdicts a case may get and those one case at least must
    # (every case runs); None: a submission's verdict is its first case's that
    # is not AC, where a judge stops.
    expected: dict | None
    documents: list  # (kind "statement" or "solution", its .tex)
    # How the package says each case was made: (case, a generator's source,
    # its arguments), or (case, its copies' paths by extension, None).
    generated: list
    visualizers: dict  # kind "input" or "output": its folder


def load():
    """Each format of FORMATS as (its module, its folder); ValueError for a
    module without one of FUNCTIONS."""
    found = []
    for name, folder in FORMATS:
        module = importlib.import_module(name)
        lacking = [f for f in FUNCTIONS if not callable(getattr(module, f, None))]
        if lacking:
            raise ValueError(
                "the format %s has no %s: a format's module has %s"
                % (name, " and no ".join(lacking), ", ".join(FUNCTIONS))
            )
        found.append((module, folder))
    return found


def folder(name, small):
    """The folder under build/ of a format's packages at that size."""
    return name + ("-small" if small else "")


def recognise(top, loaded):
    """The module of the one format of LOADED (load()) that recognises the
    package folder TOP; ValueError when none does, or more than one."""
    found = [module for module, _ in loaded if module.recognises(top)]
    if len(found) != 1:
        raise ValueError(
            "no format recognises it"
            if not found
            else "the formats %s all recognise it" % ", ".join(m.__name__ for m in found)
        )
    return found[0]


def read(top, module):
    """The Package that MODULE's read gives for the folder TOP; ValueError
    for a package it does not read, and for a read that gives anything but a
    whole Package, so that a format's fault shows before any judging."""
    try:
        found = module.read(top)
    except TypeError as e:
        # The record's constructor names the fields left out or unknown.
        if not str(e).startswith(Package.__name__ + ".__init__()"):
            raise
        raise ValueError(
            "the format %s gives no whole Package (formats.py): %s"
            % (module.__name__, str(e)[len(Package.__name__ + ".__init__() ") :])
        )
    if not isinstance(found, Package):
        raise ValueError(
            "the format %s gives a %s, not a Package (formats.py)"
            % (module.__name__, type(found).__name__)
        )
    # The check reads, copies, builds and runs only what is in the package,
    # whatever a reader makes of its files: anything else the archive a
    # judge imports would not hold.
    for path in paths(found):
        if not inside(top, path):
            raise ValueError("%s is out of the package" % os.path.relpath(path, top))
    return found


def case_files(package):
    """Every file of a Package's cases: each case's input and answer, each
    output's three files, the inputs to be rejected and the copies its
    generators make them from."""
    found = [c + ext for c in package.cases for ext in (".in", ".ans")]
    found += [c + ext for c, _ in package.outputs for ext in (".in", ".ans", ".out")]
    found += package.invalid_inputs
    return found + [
        p for _, source, args in package.generated if args is None for p in source.values()
    ]


def paths(package):
    """Every file and folder a Package names: case_files(), the sources of
    the validators, submissions, documents and generators, the cases
    generators.yaml names and the visualizers' folders."""
    found = case_files(package) + package.input_validators + package.output_validators
    found += [source for _, _, source in package.submissions]
    found += [path for _, path in package.documents]
    found += [case for case, _, _ in package.generated]
    found += [source for _, source, args in package.generated if args is not None]
    return found + list(package.visualizers.values())


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("list", choices=("folders",))
    p.add_argument("--size", choices=("full", "small"), default="full")
    args = p.parse_args()
    sys.stdout.write("".join(folder(f, args.size == "small") + "\n" for _, f in FORMATS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
