"""check_layout.py: the package check's reading of the files themselves
(package_check.py): the names and text files the format allows, and what a
judge's verifier warns about before it runs a submission.
"""

import hashlib
import os
import re
import subprocess

import folder
import formats


def verifier_warnings(package, top):
    """What a judge's verifier warns about that the files show: two cases'
    inputs with the same bytes (a sample that is also a secret case; the
    outputs for the validator alone share their inputs on purpose), and an
    answer above half the output limit."""
    problems, first = [], {}
    for case in package.cases:
        with open(case + ".in", "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        name = os.path.relpath(case + ".in", top)
        if digest in first:
            problems.append("%s is identical to %s" % (name, first[digest]))
        first.setdefault(digest, name)
    half = package.output * (1 << 20) / 2
    for path in sorted(c + ".ans" for c in package.cases + [c for c, _ in package.outputs]):
        size = os.path.getsize(path)
        if size > half:
            problems.append(
                "%s has %d bytes, more than half the output limit of %g MiB"
                % (os.path.relpath(path, top), size, package.output)
            )
    return problems


# How long the compiler may take to list a source's headers: one that
# includes a file without end (a device) is stopped.
INCLUDES_SECONDS = 60
# A name in the package, file or folder, and the package folder's own name.
NAME = re.compile(r"[a-zA-Z0-9_][a-zA-Z0-9_.-]{0,254}\Z")
PACKAGE_NAME = re.compile(r"[a-z0-9]+\Z")
# The package's files that are not text, beside its cases (whose inputs to
# be rejected hold any bytes): the figures.
BINARY = (".png", ".jpg", ".jpeg", ".pdf")


def layout_problems(package, top):
    """What the format asks of every package's names and text files: names
    of letters, digits, '_', '.' and '-', not starting with '.' or '-', the
    package folder's of lower-case letters and digits; every file but the
    cases' and the figures text in UTF-8 without a byte-order mark, lines
    ended by LF alone, the last one too."""
    problems = []
    cases = {os.path.normpath(p) for p in formats.case_files(package)}
    if not PACKAGE_NAME.match(os.path.basename(top.rstrip("/"))):
        problems.append(
            "the package's folder name %s is not lower-case letters and digits"
            % os.path.basename(top.rstrip("/"))
        )
    for name in folder.files(top):
        parts = name.split("/")
        for part in parts:
            if not NAME.match(part):
                problems.append("%s: the name %s is not one the format allows" % (name, part))
        if os.path.normpath(os.path.join(top, name)) in cases or name.endswith(BINARY):
            continue
        data = folder.read(os.path.join(top, name))
        try:
            data.decode("utf-8")
        except UnicodeDecodeError:
            problems.append("%s is not UTF-8" % name)
        if data.startswith(b"\xef\xbb\xbf"):
            problems.append("%s starts with a byte-order mark" % name)
        if b"\r" in data:
            problems.append("%s has a carriage return" % name)
        if data and not data.endswith(b"\n"):
            problems.append("%s does not end with a newline" % name)
    return problems


def secret(case):
    """Whether CASE, a path of Package.cases, is a secret case."""
    return os.path.basename(os.path.dirname(case)) == "secret"


# What a judge needs of every package, by the word the check says it lacks:
# a statement, a check of the inputs, a secret case to judge on and a
# solution that passes, and the output validator its validation names.
REQUIRED = (
    ("statement", lambda p: any(kind == "statement" for kind, _ in p.documents)),
    ("input validator", lambda p: p.input_validators),
    ("output validator", lambda p: p.validation != "custom" or p.output_validators),
    ("accepted submission", lambda p: any(v == "AC" for v, _, _ in p.submissions)),
    ("secret case", lambda p: any(secret(c) for c in p.cases)),
)


def required_problems(package, top):
    """The parts every package must have that this one lacks, in one line,
    and each file of a case that is not there (an answer, an output to be
    judged)."""
    lacking = [what for what, has in REQUIRED if not has(package)]
    problems = ["the package has no %s" % " and no ".join(lacking)] if lacking else []
    return problems + [
        "%s is missing" % os.path.relpath(p, top)
        for p in formats.case_files(package)
        if not os.path.isfile(p)
    ]


def sources(package):
    """Every C++ source the check compiles: the validators', the
    submissions', and the generators' that generators.yaml runs."""
    found = package.input_validators + package.output_validators
    found += [source for _, _, source in package.submissions]
    return found + sorted({s for _, s, args in package.generated if args is not None})


def include_problems(package, top):
    """The sources that include a file out of the package, each one line: a
    judge builds the package's files alone, so a header it does not hold
    breaks the build there, though it compiles here. The compiler names the
    headers (g++ -MM: those of the system left out, however the include is
    spelt), reading them but building nothing."""
    problems = []
    for source in sources(package):
        try:
            r = subprocess.run(
                ["g++", "-std=gnu++23", "-MM", "-MT", "x", source],
                stdin=subprocess.DEVNULL,
                capture_output=True,
                text=True,
                errors="replace",
                timeout=INCLUDES_SECONDS,
            )
        except subprocess.TimeoutExpired:
            problems.append(
                "%s: its headers are not listed in %d s"
                % (os.path.relpath(source, top), INCLUDES_SECONDS)
            )
            continue
        if r.returncode != 0:  # it does not compile either, which the build says
            continue
        # The make rule "x: SOURCE HEADER...", lines continued by a backslash,
        # a space in a name escaped by one.
        rule = r.stdout.replace("\\\n", " ").split(":", 1)[1]
        for header in re.split(r"(?<!\\)\s+", rule.strip())[1:]:
            header = header.replace("\\ ", " ")
            if not folder.inside(top, header):
                problems.append(
                    "%s includes %s, a file out of the package"
                    % (os.path.relpath(source, top), header)
                )
    return problems
