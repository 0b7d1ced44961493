#!/usr/bin/env python3
"""Times each fast program against its peers on large seeded inputs.

usage: run.py --bin DIR --work DIR [--runs N] [--paired-runs N] [--pin CPU] [--tasks T,...]
              [--results FILE] [--chart FILE] [--readme FILE]

For every case the input is generated into WORK with the project's `contest-gen`
from a fixed seed. Each command runs once as a warm-up, and its output is
checked against the program's there (a floor peer only reads the input, so
its output is not checked). Then the program and its peers run in turn,
A B C A B C ..., RUNS times; the small launcher `measure` takes each run's
wall time and peak resident set (the child's own rusage), and the medians
and the ratios peer/program go into a markdown table. The cases flagged for
the chart give a log-log plot of median time against input size, one panel
per task, drawn by gnuplot. When every task ran, the rows named in TARGETS
also replace the summary between the markers of the README. Standard
library only.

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
import statistics
import subprocess
import sys

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import tasks as registry  # noqa: E402

LETTERS = "abcdefghijklmnopqrstuvwxyz"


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

# Each peer: the label the table and chart give it, and whether its output is
# the task's answer (a parse-only floor's is not).
PEERS = {
    "seqcount-literal": ("literal table", True),
    "seqcount-row": ("plain rolling row", True),
    "seqcount-floor": ("parse-only floor", False),
    "textpos-literal": ("literal split and merge", True),
    "textpos-floor": ("parse-only floor", False),
    "nearest-literal": ("literal split and merge", True),
    "nearest-kdtree": ("nanoflann k-d tree", True),
    "nearest-fenwick": ("Fenwick sweep", True),
    "nearest-floor": ("parse-only floor", False),
    # The one-file source (judge/bundle.py) built as a judge builds it,
    # g++ -O2 -std=gnu++23 -static with none of the project's flags, on the
    # task's largest input.
    "seqcount-judge": ("judge's build of the bundle", True),
    "textpos-judge": ("judge's build of the bundle", True),
    "nearest-judge": ("judge's build of the bundle", True),
    # The program as it was before the current round of speed work (the
    # Makefile's BENCH_BEFORE), built by before.sh with the same preset; left
    # out where the source has no history to build it from.
    "textpos-before": ("release build before", True),
    "nearest-before": ("release build before", True),
}


def earlier(peer):
    return peer.endswith("-before")


# The rows of the README's summary: (task, input label, size, peer, what is
# compared, the target). "time" and "peak" compare the peer's figure with the
# program's; a target is met when the ratio peer / program reaches it.
TARGETS = [
    ("seqcount", "pattern-rich", 5099, "seqcount-literal", "time", 20),
    ("seqcount", "pattern-rich", 10**5, "seqcount-row", "time", 10),
    ("textpos", "mixed commands", 10**6, "textpos-literal", "time", 5),
    ("textpos", "mixed commands", 10**6, "textpos-literal", "peak", 2),
    ("nearest", "uniform", 10**6, "nearest-literal", "time", 5),
    ("nearest", "uniform", 10**6, "nearest-kdtree", "time", 2),
    ("nearest", "uniform", 10**6, "nearest-fenwick", "time", 0.67),
]
SUMMARY_BEGIN = "<!-- bench summary: written by make bench -->"
SUMMARY_END = "<!-- end of bench summary -->"


def case(task, label, size, seed, gen, peers, chart=False, runs=None):
    """runs, when given, caps the timed runs of every command of the case."""
    return {
        "task": task,
        "label": label,
        "size": size,
        "seed": seed,
        "gen": gen,
        "peers": peers,
        "chart": chart,
        "runs": runs,
    }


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
                runs=1 if size > 10**5 else None,
            )
        )
    # The judge's build on the largest input of the problem package.
    cases.append(
        case("seqcount", "pattern word", 10**5, 26, ["--mode", "word"], ["seqcount-judge"])
    )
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
            ["textpos-judge", "textpos-before"],
        )
    )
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
        for i, size in enumerate(sizes)
    ]
    # Every class against the program before, the classes of many equal
    # points included, where a change to the tree's descents may win on one
    # and lose on another.
    before = ["nearest-before"]
    cases.append(case("nearest", "clustered", 10**6, 70, ["--mode", "clustered"], peers + before))
    cases.append(
        case(
            "nearest", "duplicate-heavy", 10**6, 71, ["--mode", "duplicate-heavy"], peers + before
        )
    )
    cases.append(case("nearest", "small-range", 10**6, 72, ["--mode", "small-range"], before))
    cases.append(case("nearest", "wide", 10**6, 73, ["--mode", "wide"], before))
    cases.append(
        case(
            "nearest",
            "uniform",
            sizes[-1],
            60 + len(sizes) - 1,
            ["--mode", "uniform"],
            ["nearest-judge"] + before,
        )
    )
    return cases


CASES = seqcount_cases() + textpos_cases() + nearest_cases()


def fail(why):
    sys.exit("run.py: " + why)


def input_path(args, c):
    name = "%s-%s-%d-%d.in" % (
        c["task"],
        c["label"].replace(" ", "-").replace("'", ""),
        c["size"],
        c["seed"],
    )
    return os.path.join(args.work, name)


def generate(args, c):
    path = input_path(args, c)
    cmd = [
        os.path.join(args.bin, "contest-gen"),
        c["task"],
        "--seed",
        str(c["seed"]),
        "--size",
        str(c["size"]),
    ] + c["gen"]
    with open(path, "wb") as f:
        if subprocess.run(cmd, stdout=f).returncode != 0:
            fail("gen failed: " + " ".join(cmd))
    return path


def run_once(args, name, path):
    """Runs one command on the input through the launcher; returns (wall
    seconds, peak KiB, output path)."""
    out = os.path.join(args.work, name + ".out")
    err = os.path.join(args.work, name + ".err")
    cmd = [os.path.join(args.bin, "measure"), path, out, err, os.path.join(args.bin, name)]
    done = subprocess.run(cmd, capture_output=True, text=True)
    fields = done.stdout.split()
    if done.returncode != 0 or len(fields) != 3:
        fail("cannot time %s: %s" % (name, done.stderr.strip()))
    wall, peak, status = float(fields[0]), int(fields[1]), int(fields[2])
    if status != 0:
        with open(err, errors="replace") as f:
            fail("%s exited with %d on %s: %s" % (name, status, path, f.read().strip()))
    return wall, peak, out


def measure(args, c):
    path = generate(args, c)
    task = TASKS[c["task"]]
    peers = [p for p in c["peers"] if not earlier(p) or os.path.exists(os.path.join(args.bin, p))]
    names = [task["program"]] + peers
    runs = {}
    for name in names:
        wall, _, out = run_once(args, name, path)
        # A command slower than a second gets fewer runs, to keep the suite
        # within minutes; its median is still of several.
        runs[name] = args.runs if wall < 1 else min(args.runs, 3)
        if c["runs"] is not None:
            runs[name] = min(runs[name], c["runs"])
        if earlier(name):
            # A change's gain is a few percent against this machine's noise:
            # the program and its earlier build get more runs, whatever
            # their length.
            runs[name] = runs[task["program"]] = max(runs[name], args.paired_runs)
        with open(out, "rb") as f:
            got = f.read()
        if name == task["program"]:
            want = got
        elif PEERS[name][1]:
            why = task["check"](args, c, want, got)
            if why:
                fail("%s disagrees with %s on %s: %s" % (name, task["program"], path, why))
    walls = {n: [] for n in names}
    peaks = {n: [] for n in names}
    for i in range(max(runs.values())):
        for name in names:
            if i < runs[name]:
                wall, peak, _ = run_once(args, name, path)
                walls[name].append(wall)
                peaks[name].append(peak)
    return {n: (statistics.median(walls[n]), statistics.median(peaks[n])) for n in names}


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
    # Two decimals below 2x, where the ratios to the earlier build and the
    # judge's build lie and a few percent matter.
    return ("%.0fx" if r >= 10 else "%.1fx" if r >= 2 else "%.2fx") % r


def table(args, results):
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")
    lines = [
        "# Benchmark results",
        "",
        "%s; %s." % (stamp, machine()),
        "Whole-process wall time and peak resident set, median of %d runs after a "
        "warm-up (at most 3 for a command over 1 s, one for the pattern word of "
        "10^6 characters; %d for the program and its release build before, in "
        "their rows), the program and its peers run "
        "alternately%s; ratio = peer / program."
        % (
            args.runs,
            args.paired_runs,
            "" if args.pin is None else ", all on processor %d" % args.pin,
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
            "| input | size | %s ms | %s MiB | peer | peer ms | peer MiB | time ratio | "
            "peak ratio |" % (prog, prog),
            "|---|--:|--:|--:|---|--:|--:|--:|--:|",
        ]
        for c, r in sorted(rows, key=lambda cr: (cr[0]["size"], cr[0]["label"])):
            t, m = r[prog]
            for peer in c["peers"]:
                if peer not in r:
                    continue
                pt, pm = r[peer]
                lines.append(
                    "| %s | %d | %s | %s | %s | %s | %s | %s | %s |"
                    % (
                        c["label"],
                        c["size"],
                        ms(t),
                        mib(m),
                        PEERS[peer][0],
                        ms(pt),
                        mib(pm),
                        ratio(pt / t),
                        ratio(pm / m),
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
        if task and len(cells) == 9 and cells[1].isdigit():
            peer = [k for k, v in PEERS.items() if k.startswith(task) and v[0] == cells[4]]
            rows[(task, cells[0], int(cells[1]), peer[0] if peer else None)] = cells
    when = lines[2].split(";")[0] if len(lines) > 2 else "?"
    out = [
        "From `make bench` (%s, on %s); whole-process medians, ratio = peer / "
        "program; every row is in `bench/results.md`."
        % (when, lines[2].split("; ", 1)[-1].rstrip(".")),
        "",
        "| program | input | its figure | the peer's | ratio | target |",
        "|---|---|--:|--:|--:|---|",
    ]
    for task, label, size, peer, what, target in TARGETS:
        if (task, label, size, peer) not in rows:
            continue
        cells = rows[(task, label, size, peer)]
        # The program's and the peer's figure, and their ratio, as the table has them.
        k, unit = (2, " ms") if what == "time" else (3, " MiB")
        got = cells[7 if what == "time" else 8]
        goal = (">= " + ratio(target)) if target >= 1 else "within %.1fx" % (1 / target)
        out.append(
            "| `%s` | %s %s | %s%s | %s %s%s | %s | %s (%s) |"
            % (
                TASKS[task]["program"],
                size_text(size),
                label,
                cells[k],
                unit,
                PEERS[peer][0],
                cells[k + 3],
                unit,
                got,
                goal,
                "met" if float(got[:-1]) >= target else "not met",
            )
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
                    % (c["size"], " ".join("%.6g" % r[n][0] if n in r else "NaN" for n in names))
                )
        plots = ", ".join(
            "'%s' using 1:%d with linespoints title '%s'"
            % (data, i + 2, n if i == 0 else PEERS[n][0])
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


# ---- The tools at package size (their own rows, "--tasks tools") ----
# Not programs against peers: each row times one tool command line alone,
# its input generated first (check judges the fast program's answer to a
# 10^6-point nearest input; gen writes a 10^6-command textpos input in each
# mode). Standard input is /dev/null, standard output a file.
TOOL_ROWS = [
    ("check", "uniform", ["--mode", "uniform"]),
    ("check", "duplicate-heavy", ["--mode", "duplicate-heavy"]),
    ("check", "small-range", ["--mode", "small-range"]),
] + [("gen textpos", mode, ["--mode", mode]) for mode in ["well-formed", "outside", "bad", "bench"]]
TOOL_SIZE = 10**6


def tool_command(args, row):
    """The command line a row times, its nearest input and answer made first."""
    tool, label, modes = row
    gen = os.path.join(args.bin, "contest-gen")
    if tool == "gen textpos":
        return [gen, "textpos", "--seed", "80", "--size", str(TOOL_SIZE)] + modes
    path = os.path.join(args.work, "check-%s-%d.in" % (label, TOOL_SIZE))
    answer = path[:-3] + ".ans"
    with open(path, "wb") as f:
        if (
            subprocess.run(
                [gen, "nearest", "--seed", "81", "--size", str(TOOL_SIZE)] + modes, stdout=f
            ).returncode
            != 0
        ):
            fail("gen failed for " + path)
    with open(path, "rb") as f, open(answer, "wb") as g:
        if subprocess.run([os.path.join(args.bin, "nearest")], stdin=f, stdout=g).returncode:
            fail("nearest failed on " + path)
    return [os.path.join(args.bin, "contest-check"), path, answer]


def measure_tools(args):
    lines = ["", "## tools", "", "| tool | input | size | ms | MiB |", "|---|---|--:|--:|--:|"]
    for row in TOOL_ROWS:
        print("tools: %s, %s" % (row[0], row[1]), file=sys.stderr, flush=True)
        cmd = tool_command(args, row)
        out, err = os.path.join(args.work, "tool.out"), os.path.join(args.work, "tool.err")
        walls, peaks = [], []
        for _ in range(min(args.runs, 3)):
            done = subprocess.run(
                [os.path.join(args.bin, "measure"), os.devnull, out, err] + cmd,
                capture_output=True,
                text=True,
            )
            fields = done.stdout.split()
            if done.returncode != 0 or len(fields) != 3 or fields[2] != "0":
                fail("%s failed: %s" % (" ".join(cmd), done.stderr.strip()))
            walls.append(float(fields[0]))
            peaks.append(int(fields[1]))
        lines.append(
            "| %s | %s | %d | %s | %s |"
            % (
                row[0],
                row[1],
                TOOL_SIZE,
                ms(statistics.median(walls)),
                mib(statistics.median(peaks)),
            )
        )
    return "\n".join(lines) + "\n"


# ---- end of the tools' rows ----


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
        default=",".join(list(TASKS) + ["tools"]),
        help="comma-separated tasks to run ('tools': the tools' rows)",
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
    chosen = args.tasks.split(",")
    for t in chosen:
        if t not in TASKS and t != "tools":
            p.error("unknown task '%s'; tasks: %s tools" % (t, " ".join(TASKS)))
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
        if c["task"] not in chosen:
            continue
        print("%s: %s, size %d" % (c["task"], c["label"], c["size"]), file=sys.stderr, flush=True)
        results.append((c, measure(args, c)))
    text = table(args, results)
    if "tools" in chosen:
        text += measure_tools(args)
    with open(args.results, "w") as f:
        f.write(text)
    chart(args, results)
    if set(TASKS) <= set(chosen):
        write_summary(args.readme, summary(text))
    print(text, end="")


if __name__ == "__main__":
    try:
        main()
    except OSError as e:  # a missing program or folder, a full disk: one line
        fail("%s: %s" % (e.filename, e.strerror) if e.filename else str(e))
