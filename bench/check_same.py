#!/usr/bin/env python3
"""Holds contest-check and the nearest output validator to an earlier build
of them: the same standard output, standard error and exit status (and the
validator's judgemessage.txt), contest-check under the token rule and
--exact, for many outputs of every input.

usage: check_same.py --new DIR --old DIR --work DIR [--jobs N] [--seeds N] [DATA_DIR...]

DIR holds a build's contest-check and nearest-output-validator (--new also
its nearest, nearest-slow and contest-gen, which make the inputs and
answers; the validator's judge answer is the case's .ans, else nearest's). The inputs are every .in
under each DATA_DIR (a package's data/, the same bytes taken once) and
contest-gen nearest's, every mode at seeds 1..N (default 6) and sizes from 1
to 10^5. Each input's outputs: the files beside it (.ans, .out), the fast
program's answer, the slow one's (the other tie rule) up to 3000 points, that
answer with every match that has a twin (another point at its place) moved to
the twin, and wrong ones made from it (a match moved farther, to the point
itself, to 0 or past n, a number dropped, added, spoiled or given a leading
zero, the numbers on lines or tabs, no final newline, bytes after it).
A tool of the benchmark's round, not a test: it needs the earlier build.
Prints each difference and a count; exits 1 on any.
"""

import argparse
import concurrent.futures
import hashlib
import os
import subprocess
import sys

MODES = ["uniform", "clustered", "duplicate-heavy", "small-range", "wide"]
SIZES = [1, 2, 3, 5, 20, 100, 1000, 3000, 30000, 100000]
SLOW_MOST = 3000


def points(data):
    """The points as the programs read them, in the common case of a
    well-formed input; None for any other, whose outputs are then only the
    files and the programs' answers."""
    t = data.split()
    try:
        n = int(t[0]) if t else 0
        xy = [int(v) for v in t[1 : 2 * n + 1]]
    except ValueError:
        return None
    if n < 0 or len(xy) != 2 * n or len(t) != 2 * n + 1:
        return None
    return list(zip(xy[0::2], xy[1::2]))


def variants(pts, answer):
    """Outputs made from a right answer (the programs' bytes): one more right
    one with ties broken otherwise, and wrong ones."""
    m = answer.split()
    n = len(pts)
    if len(m) != n or n == 0:
        return []
    out = []
    at = {}
    for i, p in enumerate(pts):
        at.setdefault(p, []).append(i + 1)
    twin = list(m)
    for i in range(n):
        place = at[pts[int(m[i]) - 1]] if m[i] != "0" else []
        # Of the last three at the match's place, one is neither the point
        # nor its match, when the place has one.
        others = [j for j in place[-3:] if j != i + 1 and str(j) != m[i]]
        if others:
            twin[i] = str(others[-1])
    out.append(twin)
    k = n // 2
    far = max(range(n), key=lambda j: abs(pts[j][0] - pts[k][0]) + abs(pts[j][1] - pts[k][1]))
    for spoil in [str(far + 1), str(k + 1), "0", str(n + 1), "x", "0" + m[k], "-" + m[k]]:
        out.append(m[:k] + [spoil] + m[k + 1 :])
    out += [m[:-1], m + [m[-1]], m + ["junk"]]
    text = [" ".join(v) + " \n" for v in out]
    text += ["\n".join(m) + "\n", "\t".join(m), " ".join(m) + " ", answer + "x", " " + answer]
    return [t.encode() for t in text]


def run(cmd, data=None):
    r = subprocess.run(cmd, input=data, capture_output=True)
    return r.returncode, r.stdout, r.stderr


def validate(folder, path, answer, output, feedback):
    """The output validator's status, standard output and error, and message."""
    os.makedirs(feedback, exist_ok=True)
    message = os.path.join(feedback, "judgemessage.txt")
    if os.path.exists(message):
        os.remove(message)
    with open(output, "rb") as f:
        r = subprocess.run(
            [os.path.join(folder, "nearest-output-validator"), path, answer, feedback],
            stdin=f,
            capture_output=True,
        )
    text = b""
    if os.path.exists(message):
        with open(message, "rb") as f:
            text = f.read()
    return r.returncode, r.stdout, r.stderr, text


def compare(args, name, path, outputs, answer):
    """The differences of the two builds on one input, as lines, and the
    number of runs compared."""
    lines = []
    for k, output in enumerate(outputs):
        out = os.path.join(args.work, "%s.%d.out" % (hashlib.sha1(name.encode()).hexdigest(), k))
        with open(out, "wb") as f:
            f.write(output)
        got = [validate(d, path, answer, out, out + ".feedback") for d in (args.new, args.old)]
        if got[0] != got[1]:
            lines.append("%s, output %d, validator: new %r, old %r" % (name, k, got[0], got[1]))
        for rule in [[], ["--exact"]]:
            got = [
                run([os.path.join(d, "contest-check")] + rule + [path, out])
                for d in (args.new, args.old)
            ]
            if got[0] != got[1]:
                lines.append(
                    "%s, output %d%s: new %r, old %r"
                    % (name, k, " --exact" if rule else "", got[0], got[1])
                )
        os.remove(out)
    return lines, 3 * len(outputs)


def outputs_of(args, path):
    """The outputs to judge, and the judge's answer for the validator."""
    with open(path, "rb") as f:
        data = f.read()
    found = []
    for ext in (".ans", ".out"):
        if os.path.exists(path[:-3] + ext):
            with open(path[:-3] + ext, "rb") as f:
                found.append(f.read())
    fast = run([os.path.join(args.new, "nearest")], data)[1]
    answer = path[:-3] + ".ans"
    if not os.path.exists(answer):
        answer = os.path.join(args.work, "%s.ans" % hashlib.sha1(path.encode()).hexdigest())
        with open(answer, "wb") as f:
            f.write(fast)
    found.append(fast)
    pts = points(data)
    if pts is not None and len(pts) <= SLOW_MOST:
        found.append(run([os.path.join(args.new, "nearest-slow")], data)[1])
    if pts is not None:
        found += variants(pts, fast.decode())
    return found, answer


def job(args, name, path):
    return compare(args, name, path, *outputs_of(args, path))


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--new", required=True, help="the build under test")
    p.add_argument("--old", required=True, help="the earlier build it must agree with")
    p.add_argument("--work", required=True, help="a folder for the generated files")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--seeds", type=int, default=6)
    p.add_argument("data", nargs="*", metavar="DATA_DIR")
    args = p.parse_args()
    os.makedirs(args.work, exist_ok=True)
    cases, seen = [], set()
    for folder in args.data:
        for root, _, files in sorted(os.walk(folder)):
            for f in sorted(files):
                if f.endswith(".in"):
                    path = os.path.join(root, f)
                    with open(path, "rb") as g:
                        digest = hashlib.sha1(g.read()).digest()
                    out = path[:-3] + ".out"
                    if os.path.exists(out):  # an output row: its input may repeat
                        with open(out, "rb") as g:
                            digest += hashlib.sha1(g.read()).digest()
                    if digest not in seen:
                        seen.add(digest)
                        cases.append((os.path.relpath(path, folder), path))
    gen = os.path.join(args.new, "contest-gen")
    for mode in MODES:
        for seed in range(1, args.seeds + 1):
            for size in SIZES if seed <= 2 else SIZES[:-2]:
                path = os.path.join(args.work, "gen-%s-%d-%d.in" % (mode, seed, size))
                cmd = [gen, "nearest", "--mode", mode, "--seed", str(seed), "--size", str(size)]
                with open(path, "wb") as f:
                    if subprocess.run(cmd, stdout=f).returncode != 0:
                        sys.exit("check_same.py: %s failed" % " ".join(cmd))
                cases.append((os.path.basename(path), path))
    failures, runs = [], 0
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for lines, count in pool.map(lambda c: job(args, *c), cases):
            failures += lines
            runs += count
    for line in failures:
        print(line)
    print(
        "check_same: %d inputs, %d judgements by each build, %d differences"
        % (len(cases), runs, len(failures))
    )
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
