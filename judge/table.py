#!/usr/bin/env python3
"""table.py: the one reader of the edge tables' spelling (judge/TASK/edges.txt,
judge/TASK/outputs.txt; judge/README.md says what their rows mean), for the
package makers and, through what it expands, for tests/judge_test.cpp.

    table.py TABLE OUT

writes TABLE's rows to OUT for a reader without this one: each row a line
`NAME ACCEPT COUNT LENGTH...` (ACCEPT 1 or 0, then each piece's length in
bytes), a line of the rejection's words (spaces restored; empty for an
accept), then the pieces' bytes back to back.

A row is its name, its verdict (`accept`, or `reject:WORDS`, each space of
WORDS written `_`) and its pieces, one space apart: each "BYTES" with the
escapes \\n \\r \\t \\\\ \\" \\xHH, then *COUNT for COUNT copies. Blank lines and
lines starting with # are not rows. Anything else is refused with the file
and the line, never read as something else.
"""

import argparse
import os
import re
import sys

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402

ESCAPES = {"n": b"\n", "r": b"\r", "t": b"\t", "\\": b"\\", '"': b'"'}
HEX = re.compile(r"[0-9a-fA-F]{2}")


def piece(text, at):
    """The bytes of the quoted piece at text[at], its repeat written out, and
    where the text after it starts; ValueError for a piece misspelt."""
    if not text.startswith('"', at):
        raise ValueError("expected a quoted piece at column %d" % (at + 1))
    data, at = bytearray(), at + 1
    while not text.startswith('"', at):
        if at >= len(text):
            raise ValueError("a piece without its closing quote")
        if text[at] != "\\":
            data += text[at].encode()
            at += 1
        elif text.startswith("x", at + 1) and HEX.match(text, at + 2):
            data.append(int(text[at + 2 : at + 4], 16))
            at += 4
        elif text[at + 1 : at + 2] in ESCAPES:
            data += ESCAPES[text[at + 1]]
            at += 2
        else:
            raise ValueError("an unknown escape at column %d" % (at + 1))
    at += 1
    if text.startswith("*", at):
        digits = re.compile(r"[0-9]+").match(text, at + 1)
        if not digits:
            raise ValueError("a repeat without its count at column %d" % (at + 1))
        data, at = bytes(data) * int(digits.group()), digits.end()
    return bytes(data), at


def row(line):
    """(name, accept, words, pieces) of one row; ValueError for a row misspelt."""
    fields = line.split(" ", 2)
    if len(fields) < 3 or not fields[0]:
        raise ValueError("a row is a name, a verdict and its pieces")
    name, verdict, rest = fields
    accept = verdict == "accept"
    if not accept and not (verdict.startswith("reject:") and len(verdict) > len("reject:")):
        raise ValueError("the verdict %s is neither accept nor reject:WORDS" % verdict)
    words = "" if accept else verdict[len("reject:") :].replace("_", " ")
    pieces, at = [], 0
    while True:
        data, at = piece(rest, at)
        pieces.append(data)
        if at == len(rest):
            return name, accept, words, pieces
        if not rest.startswith(' "', at):
            raise ValueError("expected a space and a quoted piece at column %d" % (at + 1))
        at += 1


def read(path):
    """The rows of the table at PATH, each (name, accept, words, pieces):
    accept True for `accept`, words the rejection's (empty for an accept),
    pieces their bytes; ValueError naming the file and line of the first row
    misspelt, or of a name used twice."""
    found, names = [], set()
    # Line ends are LF alone: a carriage return is a byte of the row, refused.
    with open(path, encoding="utf-8", newline="\n") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            try:
                found.append(row(line))
            except ValueError as e:
                raise ValueError("%s:%d: %s" % (path, number, e))
            if found[-1][0] in names:
                raise ValueError("%s:%d: the name %s is used twice" % (path, number, found[-1][0]))
            names.add(found[-1][0])
    return found


def expanded(rows):
    """The rows as `table.py TABLE OUT` writes them."""
    out = bytearray()
    for name, accept, words, pieces in rows:
        head = [name, "1" if accept else "0", str(len(pieces))] + [str(len(p)) for p in pieces]
        out += ("%s\n%s\n" % (" ".join(head), words)).encode()
        for p in pieces:
            out += p
    return bytes(out)


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("table", metavar="TABLE", help="a table in the edge tables' spelling")
    p.add_argument("out", metavar="OUT", help="where its rows go, expanded")
    args = p.parse_args()
    try:
        rows = read(args.table)
    except ValueError as e:
        sys.exit("table.py: %s" % e)
    if not rows:
        sys.exit("table.py: %s has no row" % args.table)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "wb") as f:
        f.write(expanded(rows))
    return 0


if __name__ == "__main__":
    cli.run(main)
