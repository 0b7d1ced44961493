#!/usr/bin/env python3
"""same-tools.py: two builds' problem tools held to the same bytes, for a
change that must not change what they write (a faster model, a table of
commands).

    same-tools.py [--task T] [--seeds N] [--jobs N] OLD_BIN NEW_BIN [DATA...]

For every mode of the task's generator, a range of sizes and seeds and three
alphabets, contest-gen of both builds must write the same input. Each such
input, every *.in under each DATA folder (a package's data/, invalid inputs
included) and each of them cut at a few bytes drawn from a seed then goes
through contest-validate and, for a task that is drawn, contest-draw: alone,
with the answer the old build's fast program writes, and with that answer
spoiled at one token and cut short. The two builds must agree on standard
output, standard error and exit status each time (a drawing's picture
included). Prints one line a difference and a count; exit status 1 when
there is any.
"""

import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tasks  # noqa: E402

SIZES = (0, 1, 2, 3, 5, 8, 13, 20, 40, 100, 300, 1000, 5000)
CUTS = 3  # the cuts of each input, at bytes drawn from its seed


def run(argv, stdin=b""):
    """The run's standard output, standard error and exit status."""
    p = subprocess.run(argv, input=stdin, capture_output=True)
    return p.stdout, p.stderr, p.returncode


def draw(bin_dir, task, input_path, answer, work):
    """contest-draw's run on the input, with `answer` when it is not None,
    the picture included."""
    picture = os.path.join(work, "p.svg")
    argv = [os.path.join(bin_dir, "contest-draw"), task, input_path]
    if answer is not None:
        answer_path = os.path.join(work, "answer")
        with open(answer_path, "wb") as f:
            f.write(answer)
        argv.append(answer_path)
    out, err, status = run(argv + ["-o", picture])
    drawn = b""
    if os.path.exists(picture):
        with open(picture, "rb") as f:
            drawn = f.read()
        os.remove(picture)
    return out, err, status, drawn


def spoiled(answer, seed):
    """The answer with one of its tokens one more, and cut short."""
    tokens = answer.split(b" ")
    if not answer:
        return [b"1\n", b""]
    r = random.Random(seed)
    k = r.randrange(len(tokens))
    head = tokens[k].rstrip(b"\n")
    if head.lstrip(b"-").isdigit():
        tokens[k] = str(int(head) + 1).encode() + tokens[k][len(head) :]
    return [b" ".join(tokens), answer[: r.randrange(len(answer))]]


def compare(old, new, task, drawn, name, data):
    """The differences on one input, each one line."""
    found = []
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "in")
        with open(path, "wb") as f:
            f.write(data)
        validate = [os.path.join(b, "contest-validate") for b in (old, new)]
        if run([validate[0], task], data) != run([validate[1], task], data):
            found.append("%s: contest-validate differs" % name)
        if drawn:
            fast = tasks_fast(task)
            answer = run([os.path.join(old, fast)], data)[0]
            for given in [None, answer] + spoiled(answer, len(data)):
                a = draw(old, task, path, given, work)
                b = draw(new, task, path, given, work)
                if a != b:
                    which = "alone" if given is None else "with a %d-byte answer" % len(given)
                    found.append("%s: contest-draw differs %s" % (name, which))
    return found


def tasks_fast(task):
    for t in tasks.load():
        if t["name"] == task:
            return t["programs"][0]["name"]
    raise SystemExit("same-tools.py: no task %s" % task)


def inputs(old, new, task, seeds, data_dirs, found):
    """(name, bytes) of every input to compare on; the generators' own
    differences go to `found`."""
    entry = next(t for t in tasks.load() if t["name"] == task)
    alphabets = [None] + (["z", "abcdefghijklmnopqrstuvwxyz_"] if entry["gen"]["alphabet"] else [])
    made = []
    for mode in entry["gen"]["modes"]:
        for size in SIZES:
            for seed in range(1, seeds + 1):
                for alphabet in alphabets:
                    argv = [task, "--mode", mode, "--size", str(size), "--seed", str(seed)]
                    if alphabet is not None:
                        argv += ["--alphabet", alphabet]
                    name = "gen " + " ".join(argv)
                    a = run([os.path.join(old, "contest-gen")] + argv)
                    b = run([os.path.join(new, "contest-gen")] + argv)
                    if a != b:
                        found.append("%s: contest-gen differs" % name)
                    made.append((name, a[0]))
    for folder in data_dirs:
        for root, _, files in sorted(os.walk(folder)):
            for f in sorted(files):
                if f.endswith(".in"):
                    with open(os.path.join(root, f), "rb") as g:
                        made.append((os.path.join(root, f), g.read()))
    cut = []
    for name, data in made:
        r = random.Random(name)
        for _ in range(CUTS if data else 0):
            at = r.randrange(len(data))
            cut.append(("%s cut at %d" % (name, at), data[:at]))
    return made + cut


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--task", default="textpos")
    p.add_argument("--seeds", type=int, default=3, help="seeds a mode, size and alphabet")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("old")
    p.add_argument("new")
    p.add_argument("data", nargs="*")
    args = p.parse_args()
    found = []
    cases = inputs(args.old, args.new, args.task, args.seeds, args.data, found)
    drawn = next(t for t in tasks.load() if t["name"] == args.task).get("draw", False)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        runs = [
            pool.submit(compare, args.old, args.new, args.task, drawn, name, data)
            for name, data in cases
        ]
        for r in runs:
            found += r.result()
    for line in found:
        print(line)
    print("%d inputs, %d differences" % (len(cases), len(found)))
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
