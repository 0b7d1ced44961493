#!/usr/bin/env python3
"""package.py: a problem package per task, in the Kattis problem package
format (legacy version), for judges and their verifier.

    package.py --bin BIN_DIR --bundles BUNDLE_DIR --out OUT_DIR [--size full|small]

writes OUT_DIR/TASK/ for every task of the registry (tasks.json): problem.yaml
and the statement from judge/TASK/, data/sample from judge/TASK/sample,
data/secret from the registry's cases (the generator BIN_DIR/gen with fixed
seeds, bytes spelled out there, or a maker here), every answer written by
the fast program, the validators and the submissions from BUNDLE_DIR and
judge/TASK/wrong_answer, and OUT_DIR/TASK.zip, the same files at the
archive's root. The same sources give the same bytes on every run. `small` keeps every case shape at
sizes that a check runs in seconds.
"""

import argparse
import os
import random
import shutil
import stat
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts"))
import cli  # noqa: E402
import tasks  # noqa: E402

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


# The cases a registry entry may have made here, by name: each takes the
# case's seed and size and gives its input and the number its name shows.
MAKERS = {
    "pattern-word": lambda seed, size: (pattern_word(size) + "\n", len(pattern_word(size))),
    "pattern-prefix": lambda seed, size: (pattern_word(size)[:size] + "\n", size),
    "all-a": lambda seed, size: ("a" * size + "\n", size),
    "no-a": lambda seed, size: ("z" * size + "\n", size),
    "all-spaces": lambda seed, size: (all_spaces(seed, size), size),
    "many-words": lambda seed, size: (many_words(seed, size, 2000), size),
    "corners": lambda seed, size: (corners(), None),
}


# Each case of the registry: its name and its input, either a gen command
# line (seed, size, mode, alphabet) or the bytes themselves; its name is its
# place, the label (a generated case's mode) and the size. The registry lists
# them in the order a judge runs them: small and tie-heavy cases first, so
# that a wrong submission meets its fault before it meets the largest cases.
# The small package takes each case's `small` size where it has one (the
# full size divided by 100, but one case per task large enough that a slow
# submission still runs out of time on it).
def cases(task, small):
    named = []
    for place, case in enumerate(task["package"]["cases"], 1):
        size = case.get("small", case.get("size")) if small else case.get("size")
        if "bytes" in case:
            label, recipe = case["label"], case["bytes"]
        elif "make" in case:
            recipe, shown = MAKERS[case["make"]](case.get("seed"), size)
            label = case["make"] + ("" if shown is None else "-%d" % shown)
        else:
            recipe = (case["seed"], size, case["mode"], case.get("alphabet", ""))
            label = "%s-%d" % (case["mode"], size)
        named.append(("%02d-%s" % (place, label), recipe))
    return named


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
    """The statement's figure, drawn by BIN_DIR/contest-draw from the first
    sample, so that the two cannot drift apart; a task contest-draw cannot
    picture has none. The statement includes it at a fixed scale, not at a
    share of the text's width, so that its text has the body's size: the PNG
    is drawn at twice the SVG's size and holds no resolution, so pdflatex
    reads it at 72 dpi, a pixel a big point; at scale 0.4 an SVG pixel is
    0.8 bp, and the drawings' labels (13 px, the nearest figure's; 11 to 18 px
    the textpos one's) are 9 to 14 bp beside the statement class's 10 pt body.
    A figure wider than that class's text (1 in margins: 451 bp on A4, 468 on
    letter) at the statement's scale is refused."""
    if not task["draw"]:
        return
    folder = os.path.join(top, "problem_statement")
    png = os.path.join(folder, "sample-1.png")
    run([os.path.join(bin_dir, "contest-draw"), task["name"],
         os.path.join(ROOT, "judge", task["name"], "sample", "1.in"), "--png", "-o", png])
    with open(os.path.join(folder, "problem.en.tex"), encoding="utf-8") as f:
        tex = f.read()
    key = "\\includegraphics[scale="
    at = tex.find(key)
    end = tex.find("]{sample-1.png}", at)
    if at < 0 or end < 0:
        sys.exit("package.py: %s's statement does not include sample-1.png at a scale" % task["name"])
    scale = float(tex[at + len(key):end])
    with open(png, "rb") as f:
        width = int.from_bytes(f.read(24)[16:20], "big")  # IHDR's width
    if width * scale > 451:
        sys.exit("package.py: %s's figure is %.0f bp wide at scale %g, more than the text's 451" %
                 (task["name"], width * scale, scale))


def make(task, bin_dir, bundles, out, small):
    src = os.path.join(ROOT, "judge", task["name"])
    top = os.path.join(out, task["name"])
    shutil.rmtree(top, ignore_errors=True)
    copy(os.path.join(src, "problem.yaml"), os.path.join(top, "problem.yaml"))
    copy(os.path.join(src, "problem.en.tex"),
         os.path.join(top, "problem_statement", "problem.en.tex"))
    draw_figures(task, bin_dir, top)
    fast = os.path.join(bin_dir, task["programs"][0]["name"])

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
            seed, size, mode, alphabet = recipe
            cmd = [os.path.join(bin_dir, "contest-gen"), task["name"], "--seed", str(seed), "--size",
                   str(size), "--mode", mode]
            data = run(cmd + (["--alphabet", alphabet] if alphabet else []))
        write_case(os.path.join(top, "data", "secret"), name, data)

    for v in task["package"]["validators"]:
        copy(os.path.join(bundles, v["name"] + ".cpp"),
             os.path.join(top, v["kind"] + "_validators", task["name"], v["name"] + ".cpp"))
    # The fast program is the accepted solution; a slow one that runs out of
    # time on the largest cases, or refuses them, is the submission its
    # verdict names.
    for verdict, programs in task["package"]["submissions"].items():
        for p in programs:
            copy(os.path.join(bundles, p + ".cpp"), os.path.join(top, "submissions", verdict, p + ".cpp"))
    wrong = os.path.join(src, "wrong_answer")
    for name in sorted(os.listdir(wrong)):
        copy(os.path.join(wrong, name), os.path.join(top, "submissions", "wrong_answer", name))


def archive(top):
    """TOP.zip, the package as a contest system imports it: every file under
    TOP at the archive's root (problem.yaml at the top), in sorted order, each
    a regular file with one fixed time and mode, so that the same package
    gives the same bytes."""
    names = sorted(os.path.relpath(os.path.join(d, f), top).replace(os.sep, "/")
                   for d, _, files in os.walk(top) for f in files)
    with zipfile.ZipFile(top + ".zip", "w") as z:
        for name in names:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.create_system = 3  # Unix, so that the mode below is read
            # The file type too: without it unzip -Z and some importers see
            # neither a file nor a folder.
            info.external_attr = (stat.S_IFREG | 0o644) << 16
            with open(os.path.join(top, name), "rb") as f:
                z.writestr(info, f.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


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
    for task in tasks.load():
        make(task, args.bin, args.bundles, args.out, args.size == "small")
        archive(os.path.join(args.out, task["name"]))
        print("package.py: %s and %s.zip" % ((os.path.join(args.out, task["name"]),) * 2))


if __name__ == "__main__":
    cli.run(main)
