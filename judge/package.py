#!/usr/bin/env python3
"""package.py: a problem package per task, in the Kattis problem package
format (legacy version), for judges and their verifier.

    package.py --bin BIN_DIR --bundles BUNDLE_DIR --out OUT_DIR [--size full|small]

writes OUT_DIR/TASK/ for seqcount, textpos and nearest: problem.yaml and the
statement from judge/TASK/, data/sample from judge/TASK/sample, data/secret
from the generator BIN_DIR/gen with fixed seeds (and a few cases spelled out
here), every answer written by the fast program BIN_DIR/TASK, the validators
and the submissions from BUNDLE_DIR and judge/TASK/wrong_answer. The same
sources give the same bytes on every run. `small` keeps every case shape at
sizes that a check runs in seconds.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts"))
import cli  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LETTERS = "abcdefghijklmnopqrstuvwxyz"


def pattern_word(length):
    """The shortest pattern word of at least `length` letters."""
    w = "a"
    for c in LETTERS[1:]:
        if len(w) >= length:
            break
        w = w + c + w
    return w


def all_spaces(seed, size):
    """A word edited into nothing but spaces, then asked about every one."""
    r = random.Random(seed)
    lines, letter = [], 1  # the position of the word's one letter
    for length in range(1, size + 1):
        k = r.randint(1, length + 1)
        lines.append("+ %d _" % k)
        letter += 1 if k <= letter else 0
    lines.append("- %d" % letter)
    # No "?2" has a letter left to name.
    lines += ["?1 %d" % k for k in range(1, size + 1)]
    return "1 %d\na\n%s\n" % (len(lines), "\n".join(lines))


def many_words(seed, n, q):
    """The most words a line holds, one letter each, and queries about them."""
    r = random.Random(seed)
    lines = []
    for _ in range(q):
        w = r.randint(1, n)
        lines.append("?1 %d" % (2 * w - 1) if r.randint(0, 1) else "?2 %d 1" % w)
    words = " ".join(r.choice(LETTERS) for _ in range(n))
    return "%d %d\n%s\n%s\n" % (n, q, words, "\n".join(lines))


def corners():
    """The extremes of the coordinate range, each place twice, and the centre."""
    lo, hi = -2**31, 2**31 - 1
    places = [(lo, lo), (lo, hi), (hi, lo), (hi, hi), (0, 0), (lo, 0), (0, hi), (-1, 1)]
    points = places + places[:4]
    return "%d\n%s\n" % (len(points), "\n".join("%d %d" % p for p in points))


# Each case: a label and its input, either a gen command line (task, seed,
# size, mode, alphabet) or the bytes themselves; its name is its place, the
# label and, for a generated case, the size. Names sort in the order a judge
# runs them: small and tie-heavy cases first, so that a wrong submission
# meets its fault before it meets the largest cases. The small package
# divides the sizes by 100, but keeps one case per task large enough that a
# slow submission still runs out of time on it.
def cases(task, small):
    def size(full, at_least=1):
        return full if not small else min(full, max(at_least, full // 100))

    if task == "seqcount":
        listed = [
            ("a", "a\n"),
            ("uniform", ("seqcount", 2, 7, "uniform", "ab")),
            ("pattern-word-15", pattern_word(15) + "\n"),
            ("pattern", ("seqcount", 4, 20, "pattern", "abcde")),
            ("word", ("seqcount", 5, 20, "word", "abcdz")),
            # One character past the reference program's limit.
            ("uniform", ("seqcount", 6, 31, "uniform", "ab")),
            ("uniform", ("seqcount", 7, size(1000), "uniform", "abc")),
            ("word", ("seqcount", 8, size(5099), "word", LETTERS)),
            ("pattern", ("seqcount", 9, size(5099), "pattern", "abcdefghijklm")),
            ("all-a-%d" % size(100000), "a" * size(100000) + "\n"),
            ("no-a-%d" % size(100000), "z" * size(100000) + "\n"),
            ("pattern-word-%d" % len(pattern_word(size(65535))), pattern_word(size(65535)) + "\n"),
            ("uniform", ("seqcount", 13, size(100000), "uniform", LETTERS)),
            ("pattern", ("seqcount", 14, size(100000), "pattern", "abcd")),
            ("word", ("seqcount", 15, size(100000), "word", LETTERS)),
        ]
    elif task == "textpos":
        listed = [
            ("one-word", "1 4\nab\n?1 1\n?1 2\n?2 1 2\n+ 3 c\n"),
            ("empty-text", "0 4\n\n+ 1 a\n?1 1\n?2 1 1\n+ 1 _\n"),
            ("well-formed", ("textpos", 3, 5, "well-formed", "ab")),
            ("well-formed", ("textpos", 4, 20, "well-formed", "ab")),
            ("well-formed", ("textpos", 5, 100, "well-formed", "abc")),
            ("all-spaces-%d" % size(500, 5), all_spaces(6, size(500, 5))),
            ("well-formed", ("textpos", 7, size(2000), "well-formed", LETTERS)),
            ("bench", ("textpos", 8, size(1000), "bench", "ab")),
            ("bench", ("textpos", 9, size(100000), "bench", LETTERS)),
            ("bench", ("textpos", 10, size(1000000, 200000), "bench", LETTERS)),
            ("bench", ("textpos", 11, size(1000000), "bench", "ab")),
            # The bounds of the first two lines: 10^6 words in 2 * 10^6 - 1
            # characters.
            ("many-words-%d" % size(1000000), many_words(12, size(1000000), 2000)),
        ]
    else:
        listed = [
            ("one-point", "1\n5 5\n"),
            ("two-points", "2\n0 0\n3 4\n"),
            ("corners", corners()),
            ("small-range", ("nearest", 4, 100, "small-range", "")),
            ("uniform", ("nearest", 5, 1000, "uniform", "")),
            ("clustered", ("nearest", 6, 1000, "clustered", "")),
            ("duplicate-heavy", ("nearest", 7, 1000, "duplicate-heavy", "")),
            ("wide", ("nearest", 8, 1000, "wide", "")),
            ("clustered", ("nearest", 9, size(300000), "clustered", "")),
            ("small-range", ("nearest", 10, size(1000000), "small-range", "")),
            ("uniform", ("nearest", 11, size(1000000, 200000), "uniform", "")),
            ("duplicate-heavy", ("nearest", 12, size(1000000), "duplicate-heavy", "")),
            ("wide", ("nearest", 13, size(1000000), "wide", "")),
        ]
    named = []
    for place, (label, recipe) in enumerate(listed, 1):
        sized = "" if isinstance(recipe, str) else "-%d" % recipe[2]
        named.append(("%02d-%s%s" % (place, label, sized), recipe))
    return named


# What goes where: the fast program is the accepted solution; a slow one that
# runs out of time on the largest cases, or refuses them, is the submission
# its verdict names.
SUBMISSIONS = {
    "seqcount": {"accepted": ["seqcount"], "run_time_error": ["seqcount-slow"]},
    "textpos": {"accepted": ["textpos"], "time_limit_exceeded": ["textpos-slow"]},
    "nearest": {"accepted": ["nearest"], "time_limit_exceeded": ["nearest-slow"]},
}


def run(cmd, data=None):
    r = subprocess.run(cmd, input=data, capture_output=True)
    if r.returncode != 0:
        sys.exit("package.py: %s failed (status %d): %s" %
                 (" ".join(cmd), r.returncode, r.stderr.decode(errors="replace").strip()))
    return r.stdout


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


def draw_figures(task, bin_dir, top):
    """The statement's figure, drawn by BIN_DIR/draw from the first sample, so
    that the two cannot drift apart; seqcount's statement has none."""
    if task in ("nearest", "textpos"):
        run([os.path.join(bin_dir, "draw"), task, os.path.join(ROOT, "judge", task, "sample", "1.in"),
             "--png", "-o", os.path.join(top, "problem_statement", "sample-1.png")])


def make(task, bin_dir, bundles, out, small):
    src = os.path.join(ROOT, "judge", task)
    top = os.path.join(out, task)
    shutil.rmtree(top, ignore_errors=True)
    copy(os.path.join(src, "problem.yaml"), os.path.join(top, "problem.yaml"))
    copy(os.path.join(src, "problem.en.tex"),
         os.path.join(top, "problem_statement", "problem.en.tex"))
    draw_figures(task, bin_dir, top)
    fast = os.path.join(bin_dir, task)

    def write_case(folder, name, data):
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, name + ".in"), "wb") as f:
            f.write(data)
        with open(os.path.join(folder, name + ".ans"), "wb") as f:
            f.write(run([fast], data))

    for name in sorted(os.listdir(os.path.join(src, "sample"))):
        with open(os.path.join(src, "sample", name), "rb") as f:
            write_case(os.path.join(top, "data", "sample"), name[:-3], f.read())
    for name, recipe in cases(task, small):
        if isinstance(recipe, str):
            data = recipe.encode()
        else:
            gen_task, seed, size, mode, alphabet = recipe
            cmd = [os.path.join(bin_dir, "gen"), gen_task, "--seed", str(seed), "--size", str(size),
                   "--mode", mode]
            data = run(cmd + (["--alphabet", alphabet] if alphabet else []))
        write_case(os.path.join(top, "data", "secret"), name, data)

    copy(os.path.join(bundles, task + "-input-validator.cpp"),
         os.path.join(top, "input_validators", task, task + "-input-validator.cpp"))
    if task == "nearest":
        copy(os.path.join(bundles, "nearest-output-validator.cpp"),
             os.path.join(top, "output_validators", "nearest", "nearest-output-validator.cpp"))
    for verdict, programs in SUBMISSIONS[task].items():
        for p in programs:
            copy(os.path.join(bundles, p + ".cpp"), os.path.join(top, "submissions", verdict, p + ".cpp"))
    wrong = os.path.join(src, "wrong_answer")
    for name in sorted(os.listdir(wrong)):
        copy(os.path.join(wrong, name), os.path.join(top, "submissions", "wrong_answer", name))


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--bin", required=True, metavar="BIN_DIR", help="the built programs and gen")
    p.add_argument("--bundles", required=True, metavar="BUNDLE_DIR",
                   help="the one-file sources of make bundle")
    p.add_argument("--out", required=True, metavar="OUT_DIR", help="where the packages go")
    p.add_argument("--size", choices=("full", "small"), default="full",
                   help="small: every case shape at sizes a check runs in seconds")
    args = p.parse_args()
    for folder in (args.bin, args.bundles):
        if not os.path.isdir(folder):
            sys.exit("package.py: no folder %s; run make package" % folder)
    for task in ("seqcount", "textpos", "nearest"):
        make(task, args.bin, args.bundles, args.out, args.size == "small")
        print("package.py: %s" % os.path.join(args.out, task))


if __name__ == "__main__":
    cli.run(main)
