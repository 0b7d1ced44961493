#!/usr/bin/env python3
"""Times each fast program against its peers on large seeded inputs.

usage: run.py --bin DIR --work DIR [--runs N] [--paired-runs N] [--pin CPU] [--tasks T,...]
              [--rows KIND,...] [--results FILE] [--chart FILE] [--readme FILE]
              [--summary-only]

For every case the input is generated into WORK with the project's `contest-gen`
from a fixed seed. Each command runs once as a warm-up, and its output is
checked against the program's there (a floor peer only reads the input, so
its output is not checked; a problem tool's must be what it prints on that
input). Then the program and its peers run in turn, A B C A B C ..., RUNS
times (PAIRED-RUNS for the judges' builds and the release build before); the
small launcher `measure` takes each run's wall time and peak resident set
(the child's own rusage). The medians, and for each peer the median and the
spread of the ratios peer/program of the runs of one round, go into a
markdown table. The cases flagged for the chart give a log-log plot of
median time against input size, one panel per task, drawn by gnuplot. When
every task and kind of row ran, the rows named in TARGETS also replace the
summary between the markers of the README. Standard library only.

A task of the registry (tasks.json) joins with an entry in DESIGN (the check
of a peer's output, the unit of its size), its peers in PEERS, and a function returning
its cases, added to CASES. A check gets the arguments, the case (the input
is input_path(args, case)) and both outputs as bytes, and returns an empty
string when the peer's output is acceptable, otherwise why not; a task whose
answers need not be unique can run its judge there.
"""

import argparse
import datetime
import os
import platform
import shutil
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path[:0] = [os.path.join(ROOT, "scripts"), os.path.join(ROOT, "judge")]
import bundle_check  # noqa: E402
import tasks as registry  # noqa: E402

LETTERS = "abcdefghijklmnopqrstuvwxyz"


def input_path(args, c):
    name = "%s-%s-%d-%d.in" % (
        c["task"],
        c["label"].replace(" ", "-").replace("'", ""),
        c["size"],
        c["seed"],
    )
    return os.path.join(args.work, name)


def same_output(args, c, want, got):
    """Empty when the peer printed exactly the program's bytes."""
    if got == want:
        return ""
    return "output differs: %r... against %r..." % (got[:60], want[:60])


def same_distances(args, c, want, got):
    """Empty when the peer names, for every point, another point at the same
    distance as the program's match: equally near points may differ, and the
    program's own answers are held to the reference by the tests."""
    with open(input_path(args, c), "rb") as f:
        numbers = [int(t) for t in f.read().split()]
    n = numbers[0]
    xs, ys = numbers[1 : 2 * n + 1 : 2], numbers[2 : 2 * n + 2 : 2]
    mine, theirs = want.split(), got.split()
    if len(theirs) != n or not got.endswith(b" \n" if n else b"\n"):
        return "not %d numbers each followed by a space, then a line feed" % n
    for i in range(n):
        w, g = int(mine[i]) - 1, int(theirs[i]) - 1
        if not -1 <= g < n or g == i or (g < 0) != (w < 0):
            return "point %d reports %d" % (i + 1, g + 1)
        if g >= 0 and (
            abs(xs[i] - xs[g]) + abs(ys[i] - ys[g]) != abs(xs[i] - xs[w]) + abs(ys[i] - ys[w])
        ):
            return "point %d reports %d, farther than %d" % (i + 1, g + 1, w + 1)
    return ""


# Each task of the registry the benchmark knows, in the registry's order: its
# fast program (the registry's first), how a peer's output is judged against
# the program's on the same input, and what its size counts.
DESIGN = {
    "seqcount": {"check": same_output, "unit": "characters"},
    "textpos": {"check": same_output, "unit": "commands"},
    "nearest": {"check": same_distances, "unit": "points"},
}
TASKS = {
    t["name"]: dict(DESIGN[t["name"]], program=t["programs"][0]["name"])
    for t in registry.load()
    if t["name"] in DESIGN
}


# What a peer is, for its row: the label the table and chart give it, whether
# its output is checked against the program's (a parse-only floor's is not;
# a tool's is held to what the tool must print), and for a problem tool the
# command line and standard input of a run (the program's answer of the
# warm-up, where a tool reads it, is `answer`). Every other peer is a
# program of the bench folder, run as the program is.
def peer(label, checked=True):
    return {"label": label, "checked": checked, "tool": None}


def tool(label, argv, stdin, want):
    """A problem tool's row: argv(args, c, answer) and stdin(args, c) give
    its run, want(args, c) the standard output it must print."""
    return {"label": label, "checked": True, "tool": (argv, stdin, want)}


def bin_path(args, name):
    return os.path.join(args.bin, name)


def gen_command(args, c):
    return (
        [bin_path(args, "contest-gen"), c["task"], "--seed", str(c["seed"])]
        + [
            "--size",
            str(c["size"]),
        ]
        + c["gen"]
    )


def input_bytes(args, c):
    with open(input_path(args, c), "rb") as f:
        return f.read()


PEERS = {
    "seqcount-literal": peer("literal table"),
    "seqcount-row": peer("plain rolling row"),
    "seqcount-floor": peer("parse-only floor", False),
    "textpos-literal": peer("literal split and merge"),
    "textpos-floor": peer("parse-only floor", False),
    "nearest-literal": peer("literal split and merge"),
    "nearest-kdtree": peer("nanoflann k-d tree"),
    "nearest-fenwick": peer("Fenwick sweep"),
    "nearest-floor": peer("parse-only floor", False),
    # The problem tools on the same input, against the task's program:
    # contest-gen writing the input (byte for byte the file the program
    # reads), contest-validate judging it, contest-check judging the
    # program's answer to it.
    "textpos-gen": tool(
        "contest-gen textpos",
        lambda args, c, answer: gen_command(args, c),
        lambda args, c: os.devnull,
        input_bytes,
    ),
    "textpos-validate": tool(
        "contest-validate textpos",
        lambda args, c, answer: [bin_path(args, "contest-validate"), "textpos"],
        input_path,
        lambda args, c: b"well-formed\n",
    ),
    "nearest-check": tool(
        "contest-check",
        lambda args, c, answer: [bin_path(args, "contest-check"), input_path(args, c), answer],
        lambda args, c: os.devnull,
        lambda args, c: b"valid answer\n",
    ),
    # The program as it was before the current round of speed work (the
    # Makefile's BENCH_BEFORE), built by before.sh with the same preset; left
    # out where the source has no history to build it from.
    "textpos-before": peer("release build before"),
    "nearest-before": peer("release build before"),
}
# Each fast program's one-file source (judge/bundle.py) built with each
# judge's compile line of judge/bundle_check.py and none of the project's
# flags (make bench-judge-builds: TASK-judge-KIND).
JUDGE_KINDS = ["gcc", "clang"]
for _task in TASKS.values():
    for _kind in JUDGE_KINDS:
        PEERS["%s-judge-%s" % (_task["program"], _kind)] = peer(
            "judge's build, %s" % " ".join(bundle_check.COMPILERS[_kind])
        )


def earlier(peer):
    return peer.endswith("-before")


ROWS = ["peers", "judges", "before", "tools"]


def row_kind(peer):
    """Which of ROWS a peer's row is (run.py --rows)."""
    if earlier(peer):
        return "before"
    if "-judge-" in peer:
        return "judges"
    return "tools" if PEERS[peer]["tool"] else "peers"


def judges(task):
    return ["%s-judge-%s" % (TASKS[task]["program"], kind) for kind in JUDGE_KINDS]


# The rows of the README's summary: (task, input label, size, peer, what is
# compared, the target as text, the kind of row). "time" and "peak" compare
# the peer's figure with the program's, ratio = peer / program; the target
# is what the ratio is meant to reach, written as a target, not judged on
# one run.
PROGRAMS, JUDGES, TOOLS = "programs against their peers", "judges' builds", "tools"
TARGETS = [
    ("seqcount", "pattern-rich", 5099, "seqcount-literal", "time", ">= 20x", PROGRAMS),
    ("seqcount", "pattern-rich", 10**5, "seqcount-row", "time", ">= 10x", PROGRAMS),
    ("textpos", "mixed commands", 10**6, "textpos-literal", "time", ">= 5x", PROGRAMS),
    ("textpos", "mixed commands", 10**6, "textpos-literal", "peak", ">= 2x", PROGRAMS),
    ("nearest", "uniform", 10**6, "nearest-literal", "time", ">= 5x", PROGRAMS),
    ("nearest", "uniform", 10**6, "nearest-kdtree", "time", ">= 2x", PROGRAMS),
    ("nearest", "uniform", 10**6, "nearest-fenwick", "time", ">= 0.67x (within 1.5x)", PROGRAMS),
    ("seqcount", "pattern word", 10**5, "seqcount-judge-gcc", "time", "", JUDGES),
    ("seqcount", "pattern word", 10**5, "seqcount-judge-clang", "time", "", JUDGES),
    ("textpos", "mixed commands", 10**6, "textpos-judge-gcc", "time", "<= 1.02x", JUDGES),
    ("textpos", "mixed commands", 10**6, "textpos-judge-clang", "time", "<= 1.05x", JUDGES),
    ("nearest", "uniform", 10**6, "nearest-judge-gcc", "time", "<= 1.02x", JUDGES),
    ("nearest", "uniform", 10**6, "nearest-judge-clang", "time", "<= 1.05x", JUDGES),
    ("nearest", "clustered", 10**6, "nearest-judge-gcc", "time", "<= 1.02x", JUDGES),
    ("nearest", "clustered", 10**6, "nearest-judge-clang", "time", "<= 1.05x", JUDGES),
    ("textpos", "well-formed commands", 10**6, "textpos-gen", "time", "", TOOLS),
    ("textpos", "well-formed commands", 10**7, "textpos-gen", "time", "", TOOLS),
    ("textpos", "well-formed commands", 10**6, "textpos-validate", "time", "", TOOLS),
    ("nearest", "uniform", 10**6, "nearest-check", "time", "<= 1.5x", TOOLS),
]
SUMMARY_BEGIN = "<!-- bench summary: written by make bench -->"
SUMMARY_END = "<!-- end of bench summary -->"


def case(task, label, size, seed, gen, peers, chart=False, rounds=None):
    """rounds: None for --runs timed runs of each command (at most 3 for one
    over 1 s); a number, a cap on those; ALL for --runs whatever their
    length (the tools' rows); PAIRED for --paired-runs whatever their
    length, where the ratios are sought to a few percent (the judges' builds,
    the release build before)."""
    return {
        "task": task,
        "label": label,
        "size": size,
        "seed": seed,
        "gen": gen,
        "peers": peers,
        "chart": chart,
        "rounds": rounds,
    }


ALL, PAIRED = "all", "paired"


def seqcount_cases():
    table = ["seqcount-literal", "seqcount-row", "seqcount-floor"]
    long = ["seqcount-row", "seqcount-floor"]
    cases = [
        case("seqcount", "uniform letters", 5099, 11, ["--alphabet", LETTERS], table),
        case("seqcount", "all 'a'", 5099, 12, ["--alphabet", "a"], table),
        case("seqcount", "pattern-rich", 5099, 13, ["--mode", "pattern"], table),
        case("seqcount", "uniform letters", 10**5, 14, ["--alphabet", LETTERS], long),
        case("seqcount", "pattern-rich", 10**5, 15, ["--mode", "pattern"], long),
    ]
    # The chart: the whole pattern word in order with bytes inserted, where
    # every column fills, the counter's hardest input. The literal table
    # holds at most 5099 characters; at 10^6 the plain row would take many
    # minutes, and the program itself seconds, so it runs once against the
    # floor.
    sizes = [1000, 2000, 5099, 10**4, 2 * 10**4, 5 * 10**4, 10**5, 10**6]
    for i, size in enumerate(sizes):
        peers = table if size <= 5099 else long if size <= 10**5 else ["seqcount-floor"]
        cases.append(
            case(
                "seqcount",
                "pattern word",
                size,
                20 + i,
                ["--mode", "word"],
                peers,
                chart=True,
                rounds=1 if size > 10**5 else None,
            )
        )
    # The judges' builds on every input class at the problem package's
    # largest size.
    for label, seed, gen in [
        ("uniform letters", 27, ["--alphabet", LETTERS]),
        ("all 'a'", 28, ["--alphabet", "a"]),
        ("pattern-rich", 29, ["--mode", "pattern"]),
        ("pattern word", 26, ["--mode", "word"]),
    ]:
        cases.append(case("seqcount", label, 10**5, seed, gen, judges("seqcount"), rounds=PAIRED))
    return cases


def textpos_cases():
    # A text of about as many characters as commands, a quarter of each
    # command kind; the largest is the target case and the chart's last point.
    peers = ["textpos-literal", "textpos-floor"]
    gen = ["--mode", "bench", "--alphabet", LETTERS]
    sizes = [10**4, 3 * 10**4, 10**5, 3 * 10**5, 10**6]
    cases = [
        case("textpos", "mixed commands", size, 40 + i, gen, peers, chart=True)
        for i, size in enumerate(sizes)
    ]
    cases.append(
        case(
            "textpos",
            "mixed commands",
            sizes[-1],
            40 + len(sizes) - 1,
            gen,
            judges("textpos") + ["textpos-before"],
            rounds=PAIRED,
        )
    )
    # The tools on the package's kind of input (gen's default mode): the
    # generator writing it and the validator reading it, against the program.
    tools = ["textpos-gen", "textpos-validate"]
    cases.append(case("textpos", "well-formed commands", 10**6, 80, [], tools, rounds=ALL))
    cases.append(case("textpos", "well-formed commands", 10**7, 82, [], tools[:1], rounds=ALL))
    return cases


def nearest_cases():
    # Uniform points over [0, 1e9]^2, the largest the target case and the
    # chart's last point; then the generator's other classes at 10^6: points
    # around a few centres, on a few thousand places, in a small square, and
    # spread over the whole 32-bit range.
    peers = ["nearest-literal", "nearest-kdtree", "nearest-fenwick", "nearest-floor"]
    sizes = [10**4, 3 * 10**4, 10**5, 3 * 10**5, 10**6]
    cases = [
        case("nearest", "uniform", size, 60 + i, ["--mode", "uniform"], peers, chart=True)
        for i, size in enumerate(sizes[:-1])
    ]
    # At 10^6, every class against the judges' builds and the program before,
    # the classes of many equal points included, where a change to the tree's
    # descents may win on one and lose on another; and the checker judging
    # the program's answer (uniform points the sweep's slowest, the others
    # heavy with ties).
    paired = judges("nearest") + ["nearest-before", "nearest-check"]
    for label, seed, others, chart in [
        ("uniform", 64, peers, True),
        ("clustered", 70, peers, False),
        ("duplicate-heavy", 71, peers, False),
        ("small-range", 72, [], False),
        ("wide", 73, [], False),
    ]:
        if others:
            cases.append(case("nearest", label, 10**6, seed, ["--mode", label], others, chart))
        cases.append(
            case("nearest", label, 10**6, seed, ["--mode", label], paired, rounds=PAIRED)
        )
    return cases


CASES = seqcount_cases() + textpos_cases() + nearest_cases()


def fail(why):
    sys.exit("run.py: " + why)


def generate(args, c):
    path = input_path(args, c)
    cmd = gen_command(args, c)
    with open(path, "wb") as f:
        if subprocess.run(cmd, stdout=f).returncode != 0:
            fail("gen failed: " + " ".join(cmd))
    return path


def run_once(args, name, argv, stdin):
    """Runs one command through the launcher; returns (wall seconds, peak
    KiB, output path)."""
    out = os.path.join(args.work, name + ".out")
    err = os.path.join(args.work, name + ".err")
    cmd = [bin_path(args, "measure"), stdin, out, err] + argv
    done = subprocess.run(cmd, capture_output=True, text=True)
    fields = done.stdout.split()
    if done.returncode != 0 or len(fields) != 3:
        fail("cannot time %s: %s" % (name, done.stderr.strip()))
    wall, peak, status = float(fields[0]), int(fields[1]), int(fields[2])
    if status != 0:
        with open(err, errors="replace") as f:
            fail("%s exited with %d on %s: %s" % (name, status, stdin, f.read().strip()))
    return wall, peak, out


def measure(args, c):
    """Every command of the case, the program first, after a warm-up that
    checks each output: {name: ([wall], [peak])}, the runs alternated so that
    the k-th runs of two commands form a pair."""
    path = generate(args, c)
    task = TASKS[c["task"]]
    program = task["program"]
    peers = [p for p in c["peers"] if not earlier(p) or os.path.exists(bin_path(args, p))]
    answer = os.path.join(args.work, program + ".answer")
    commands = {program: ([bin_path(args, program)], path)}
    runs = {}
    for name in [program] + peers:
        if name in commands:
            argv, stdin = commands[name]
        elif PEERS[name]["tool"]:
            argv_of, stdin_of, _ = PEERS[name]["tool"]
            argv, stdin = argv_of(args, c, answer), stdin_of(args, c)
        else:
            argv, stdin = [bin_path(args, name)], path
        commands[name] = (argv, stdin)
        wall, _, out = run_once(args, name, argv, stdin)
        with open(out, "rb") as f:
            got = f.read()
        if name == program:
            want = got
            shutil.copyfile(out, answer)
        elif PEERS[name]["tool"]:
            if got != PEERS[name]["tool"][2](args, c):
                fail("%s printed %r... on %s" % (name, got[:60], path))
        elif PEERS[name]["checked"]:
            why = task["check"](args, c, want, got)
            if why:
                fail("%s disagrees with %s on %s: %s" % (name, program, path, why))
        # A command slower than a second gets fewer runs, to keep the suite
        # within minutes; its median is still of several.
        rounds = c["rounds"]
        runs[name] = args.runs if wall < 1 or rounds == ALL else min(args.runs, 3)
        if isinstance(rounds, int):
            runs[name] = min(runs[name], rounds)
        elif rounds == PAIRED:
            runs[name] = args.paired_runs
    # The program runs as often as its most run peer, so that each peer run
    # has the program's run of the same round beside it.
    runs[program] = max(runs.values())
    # Each round starts one command later than the one before (A B C, B C
    # A, C A B, ...), so that no command always runs first, or after the
    # same one.
    walls = {n: [] for n in commands}
    peaks = {n: [] for n in commands}
    order = list(commands)
    for i in range(runs[program]):
        k = i % len(order)
        for name in order[k:] + order[:k]:
            if i < runs[name]:
                wall, peak, _ = run_once(args, name, *commands[name])
                walls[name].append(wall)
                peaks[name].append(peak)
    return {n: (walls[n], peaks[n]) for n in commands}


def machine():
    cpu = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    mem = os.sysconf("SC_PAGE_SIZE") * os.sysconf("SC_PHYS_PAGES") / 2**30
    try:
        cc = subprocess.run(["g++", "--version"], capture_output=True, text=True).stdout
        cc = cc.splitlines()[0]
    except (OSError, IndexError):
        cc = "unknown compiler"
    return "%s, %d cores, %.0f GiB, Linux %s, %s" % (
        cpu,
        os.cpu_count() or 0,
        mem,
        platform.release(),
        cc,
    )


def ms(seconds):
    v = seconds * 1000
    return "%.3g" % v if v < 100 else "%.0f" % v


def mib(kib):
    return "%.1f" % (kib / 1024)


def ratio(r):
    # Two decimals below 2x, where the ratios to the earlier build, the
    # judges' builds and the tools lie and a few percent matter.
    return ("%.0fx" if r >= 10 else "%.1fx" if r >= 2 else "%.2fx") % r


def paired(mine, theirs):
    """The ratios theirs / mine of the runs of one round, each peer run beside
    the program's of its round: (median, least, greatest, pairs)."""
    rs = [t / m for m, t in zip(mine, theirs)]
    return statistics.median(rs), min(rs), max(rs), len(rs)


HEADER = (
    "| input | size | %s ms | %s MiB | peer | peer ms | peer MiB | time ratio | spread | pairs "
    "| peak ratio |"
)


def table(args, results):
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [
        "# Benchmark results",
        "",
        "%s; %s." % (stamp, machine()),
        "Whole-process wall time and peak resident set after a warm-up, the program "
        "and its peers run in turn, each round starting one command later%s: "
        "%d runs each (at most 3 for a command over "
        "1 s outside the tools' rows, one for the pattern word of 10^6 characters; "
        "%d for the judges' builds and the release build before, in their rows). "
        "Figures are medians; ratio = peer / program, the median of the ratios of "
        "the runs of one round, with their least and greatest (spread) and the "
        "number of such pairs."
        % (
            "" if args.pin is None else ", all on processor %d" % args.pin,
            args.runs,
            args.paired_runs,
        ),
    ]
    for task in TASKS:
        rows = [(c, r) for c, r in results if c["task"] == task]
        if not rows:
            continue
        prog = TASKS[task]["program"]
        lines += [
            "",
            "## " + prog,
            "",
            HEADER % (prog, prog),
            "|---|--:|--:|--:|---|--:|--:|--:|---|--:|--:|",
        ]
        for c, r in sorted(rows, key=lambda cr: (cr[0]["size"], cr[0]["label"])):
            t, m = r[prog]
            for name in c["peers"]:
                if name not in r:
                    continue
                pt, pm = r[name]
                time, lo, hi, pairs = paired(t, pt)
                lines.append(
                    "| %s | %d | %s | %s | %s | %s | %s | %s | %.2f-%.2f | %d | %s |"
                    % (
                        c["label"],
                        c["size"],
                        ms(statistics.median(t)),
                        mib(statistics.median(m)),
                        PEERS[name]["label"],
                        ms(statistics.median(pt)),
                        mib(statistics.median(pm)),
                        ratio(time),
                        lo,
                        hi,
                        pairs,
                        ratio(paired(m, pm)[0]),
                    )
                )
    return "\n".join(lines) + "\n"


def size_text(n):
    return "10^%d" % (len(str(n)) - 1) if n >= 10**4 and str(n).strip("0") == "1" else str(n)


def summary(markdown):
    """The README's summary lines for the TARGETS rows, read back from the
    results table, so that the two never disagree."""
    lines = markdown.splitlines()
    rows, task = {}, None
    for line in lines:
        if line.startswith("## "):
            task = line[3:].strip()
        cells = [c.strip() for c in line.strip("|").split("|")]
        if task in TASKS and len(cells) == 11 and cells[1].isdigit():
            peer = [k for k, v in PEERS.items() if k.startswith(task) and v["label"] == cells[4]]
            rows[(task, cells[0], int(cells[1]), peer[0] if peer else None)] = cells
    when = lines[2].split(";")[0] if len(lines) > 2 else "?"
    out = [
        "From `make bench` (%s, on %s): whole-process wall times, each command run "
        "in turn with the program, pinned to one processor; ratio = the row's "
        "command / the program, the median of the ratios of runs side by side, "
        "with their spread (least-greatest) and the number of pairs. Targets are "
        "what the ratios are meant to reach, not verdicts on one run of a shared "
        "machine; every row is in `bench/results.md`."
        % (when, lines[2].split("; ", 1)[-1].rstrip(".")),
    ]
    heads = {
        PROGRAMS: "| program | input | its figure | the peer's | ratio | spread | pairs | target |",
        JUDGES: "| program | input | release build | judge's build | ratio | spread | pairs "
        "| target |",
        TOOLS: "| tool | input | its time | the program's | ratio | spread | pairs | target |",
    }
    for kind in (PROGRAMS, JUDGES, TOOLS):
        chosen = [t for t in TARGETS if t[6] == kind and t[:4] in rows]
        if not chosen:
            continue
        out += ["", "**%s%s**" % (kind[0].upper(), kind[1:]), "", heads[kind]]
        out.append(
            "|---|---|--:|--:|--:|---|--:|---|"
            if kind != TOOLS
            else "|---|---|--:|--:|--:|---|--:|---|"
        )
        for task, label, size, peer, what, target, _ in chosen:
            cells = rows[(task, label, size, peer)]
            # The program's and the peer's figure, and their ratio, as the table has them.
            k, unit = (2, " ms") if what == "time" else (3, " MiB")
            got, spread, pairs = cells[7 if what == "time" else 10], cells[8], cells[9]
            if what != "time":
                spread = pairs = ""
            program = "`%s`" % TASKS[task]["program"]
            mine, theirs = cells[k] + unit, cells[k + 3] + unit
            if kind == PROGRAMS:
                theirs = "%s %s" % (PEERS[peer]["label"], theirs)
            elif kind == JUDGES:
                theirs = "%s: %s" % (PEERS[peer]["label"].split(", ", 1)[-1], theirs)
            else:
                program, mine, theirs = (
                    "`%s`" % PEERS[peer]["label"],
                    theirs,
                    "%s %s" % (program, mine),
                )
            out.append(
                "| %s | %s %s | %s | %s | %s | %s | %s | %s |"
                % (program, size_text(size), label, mine, theirs, got, spread, pairs, target or "-")
            )
    return out


def write_summary(path, lines):
    with open(path) as f:
        text = f.read()
    begin, end = text.find(SUMMARY_BEGIN), text.find(SUMMARY_END)
    if begin < 0 or end < begin:
        fail("no summary markers in " + path)
    text = text[: begin + len(SUMMARY_BEGIN)] + "\n" + "\n".join(lines) + "\n" + text[end:]
    with open(path, "w") as f:
        f.write(text)


def chart(args, results):
    panels = []
    for task in TASKS:
        rows = sorted(
            [(c, r) for c, r in results if c["task"] == task and c["chart"]],
            key=lambda cr: cr[0]["size"],
        )
        if not rows:
            continue
        prog = TASKS[task]["program"]
        names = [prog] + [p for p in PEERS if any(p in c["peers"] for c, _ in rows)]
        data = os.path.join(args.work, task + ".dat")
        with open(data, "w") as f:
            for c, r in rows:
                f.write(
                    "%d %s\n"
                    % (
                        c["size"],
                        " ".join(
                            "%.6g" % statistics.median(r[n][0]) if n in r else "NaN" for n in names
                        ),
                    )
                )
        plots = ", ".join(
            "'%s' using 1:%d with linespoints title '%s'"
            % (data, i + 2, n if i == 0 else PEERS[n]["label"])
            for i, n in enumerate(names)
        )
        lo, hi = rows[0][0]["size"], rows[-1][0]["size"]
        panels.append(
            "set title '%s (%s)'\nset xlabel 'input size (%s)'\n"
            "set xrange [%g:%g]\nplot %s\n"
            % (prog, rows[0][0]["label"], TASKS[task]["unit"], lo / 1.5, hi * 1.5, plots)
        )
    if not panels:
        return
    script = "\n".join(
        [
            "set terminal pngcairo size %d,480 font ',10'" % (560 * len(panels)),
            "set output '%s'" % os.path.abspath(args.chart),
            "set logscale xy",
            "set ylabel 'median wall time (s)'",
            "set key top left",
            "set grid",
            "set multiplot layout 1,%d" % len(panels),
        ]
        + panels
        + ["unset multiplot"]
    )
    gp = os.path.join(args.work, "scaling.gp")
    with open(gp, "w") as f:
        f.write(script)
    if subprocess.run(["gnuplot", gp]).returncode != 0:
        fail("gnuplot failed on " + gp)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--bin", required=True, help="folder of the built programs, peers and gen")
    p.add_argument("--work", required=True, help="folder for the inputs and outputs")
    p.add_argument("--runs", type=int, default=5, help="timed runs of each command per input")
    p.add_argument(
        "--paired-runs",
        type=int,
        default=21,
        help="timed runs of the program and its earlier build, where one is a peer",
    )
    p.add_argument(
        "--pin",
        type=int,
        metavar="CPU",
        help="run everything on this processor only (default: wherever the system puts it)",
    )
    p.add_argument(
        "--tasks",
        default=",".join(TASKS),
        help="comma-separated tasks to run (default: all)",
    )
    p.add_argument(
        "--rows",
        default=",".join(ROWS),
        help="comma-separated kinds of rows to run: %s (default: all)" % ", ".join(ROWS),
    )
    p.add_argument("--results", default="bench/results.md", help="markdown table to write")
    p.add_argument("--chart", default="bench/scaling.png", help="PNG chart to write")
    p.add_argument("--readme", default="README.md", help="file whose summary to rewrite")
    p.add_argument(
        "--summary-only",
        action="store_true",
        help="only rewrite the README's summary from the results file",
    )
    args = p.parse_args()
    if args.runs < 1 or args.paired_runs < 1:
        p.error("--runs and --paired-runs must be at least 1")
    chosen, kinds = args.tasks.split(","), args.rows.split(",")
    for t in chosen:
        if t not in TASKS:
            p.error("unknown task '%s'; tasks: %s" % (t, " ".join(TASKS)))
    for k in kinds:
        if k not in ROWS:
            p.error("unknown kind of rows '%s'; kinds: %s" % (k, " ".join(ROWS)))
    if args.summary_only:
        with open(args.results) as f:
            write_summary(args.readme, summary(f.read()))
        return
    if args.pin is not None:
        # One processor for the driver and every command it starts, so that no
        # run is moved between processors or caches mid-way; the driver only
        # waits while a command runs.
        try:
            os.sched_setaffinity(0, {args.pin})
        except (OSError, ValueError) as e:
            fail("cannot run on processor %d: %s" % (args.pin, e))
    os.makedirs(args.work, exist_ok=True)
    results = []
    for c in CASES:
        c = dict(c, peers=[p for p in c["peers"] if row_kind(p) in kinds])
        if c["task"] not in chosen or not c["peers"]:
            continue
        print("%s: %s, size %d" % (c["task"], c["label"], c["size"]), file=sys.stderr, flush=True)
        results.append((c, measure(args, c)))
    text = table(args, results)
    with open(args.results, "w") as f:
        f.write(text)
    chart(args, results)
    if set(TASKS) <= set(chosen) and set(ROWS) <= set(kinds):
        write_summary(args.readme, summary(text))
    print(text, end="")


if __name__ == "__main__":
    try:
        main()
    except OSError as e:  # a missing program or folder, a full disk: one line
        fail("%s: %s" % (e.filename, e.strerror) if e.filename else str(e))
