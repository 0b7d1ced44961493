"""check_layout.py: the package check's reading of the files themselves
(package_check.py): the names and text files the format allows, and what a
judge's verifier warns about before it runs a submission.
"""

import hashlib
import os
import re

import folder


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


def case_files(package):
    """Every file of the package's cases, as normalised paths: each case's
    input and answer, each output's three files, the inputs to be rejected
    and the copies its generators make them from."""
    found = [c + ext for c in package.cases for ext in (".in", ".ans")]
    found += [c + ext for c, _ in package.outputs for ext in (".in", ".ans", ".out")]
    found += package.invalid_inputs
    found += [p for _, source, args in package.generated if args is None for p in source.values()]
    return {os.path.normpath(p) for p in found}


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
    problems, cases = [], case_files(package)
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
