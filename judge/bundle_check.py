#!/usr/bin/env python3
"""bundle_check.py: builds every one-file source as judges build it and runs
the programs' examples and the tools through each build.

    bundle_check.py BUNDLE_DIR [--mingw] [--jobs N]
    bundle_check.py BUNDLE_DIR --judge-builds OUT_DIR [--jobs N]

Each BUNDLE_DIR/*.cpp must hold no project include and compile warning-free
(-Wall -Wextra -Werror) with `g++ -O2 -std=gnu++23 -static` and
`clang++ -O2 -std=c++20`, and with --mingw also with
`x86_64-w64-mingw32-g++-posix -O2 -std=gnu++20 -static`. Every bundle named
after a program then runs each examples/TASK/*.in under tests/run_example.cmake
(standard output, standard error where an example fixes it, exit status), the
Windows build under wine with the carriage returns of its text-mode output
removed.

The tools the 2025-09 packages carry are built as the packages build them:
contest-gen alone, contest-draw linked with tool-support and with the
programs its drawings run (tasks.json's draw_links: nearest's fast program)
compiled without their main (-DNO_MAIN). Each task's contest-gen
output at seed 1, for every mode the registry does not mark gen.unchecked,
must be accepted (42) by the task's input validator of the same compiler,
and contest-draw must draw each drawn task's first sample
(judge/TASK/sample/1.in) as an SVG document. The tools read and write files
and start processes by POSIX calls (open's O_CLOEXEC, posix_spawn), which
MinGW does not have, so they are built with g++ and clang++ alone.

With --judge-builds it only builds each bundle with the judges' g++ and
clang++ lines (warnings still errors), as OUT_DIR/NAME-judge-gcc and
OUT_DIR/NAME-judge-clang, the builds that make bench times against the
release build.

Prints one line per failure and a summary; exits 1 on any failure.
"""

import argparse
import concurrent.futures
import glob
import os
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import bundle

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402
import tasks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TASKS = tasks.load()
# Each program of the registry and its examples folder.
EXAMPLES = {p["name"]: t["examples"] for t in TASKS for p in t["programs"]}
# Each tool's bundle: the bundles linked with it and the programs compiled
# into it without their main, as the 2025-09 package builds it (contest-gen
# alone in generators/; contest-draw in the visualizers' build script, with
# the programs its drawings run, tasks.json's draw_links).
TOOLS = {
    "contest-gen": ([], []),
    "contest-draw": (["tool-support"], [c["program"] for c in tasks.draw_cores(TASKS)]),
}
PARTS = {part for linked, programs in TOOLS.values() for part in linked}
# The flags are the judges'; the warnings are ours, made errors so that a
# warning fails the check.
WARN = ["-Wall", "-Wextra", "-Werror"]
COMPILERS = {
    "gcc": ["g++", "-O2", "-std=gnu++23", "-static"],
    "clang": ["clang++", "-O2", "-std=c++20"],
    "mingw": ["x86_64-w64-mingw32-g++-posix", "-O2", "-std=gnu++20", "-static"],
}


def compile_one(source, kind, out, extra=()):
    cmd = COMPILERS[kind] + WARN + list(extra) + ["-o", out, source]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        return "%s: %s build fails:\n%s" % (os.path.basename(source), kind, r.stderr.strip())
    return ""


def compile_tool(folder, name, kind, out):
    """A tool built from its bundle in FOLDER, its programs first as objects."""
    linked, programs = TOOLS[name]
    objects = []
    for program in programs:
        objects.append("%s.%s.no-main.o" % (out, program))
        why = compile_one(
            os.path.join(folder, program + ".cpp"), kind, objects[-1], ["-DNO_MAIN", "-c"]
        )
        if why:
            return "%s: %s" % (name, why)
    return compile_one(
        os.path.join(folder, name + ".cpp"),
        kind,
        out,
        [os.path.join(folder, part + ".cpp") for part in linked] + objects,
    )


def run_tool(cmd, data=None):
    """(exit status, standard output, the last line of standard error)."""
    r = subprocess.run(cmd, input=data, capture_output=True)
    lines = r.stderr.decode(errors="replace").strip().splitlines()
    return r.returncode, r.stdout, lines[-1] if lines else ""


def gen_valid(gen, validator, task, mode, kind):
    """contest-gen's input for the task and mode, judged by its validator."""
    args = [task, "--seed", "1", "--mode", mode]
    status, data, why = run_tool([gen] + args)
    if status != 0:
        return "contest-gen %s (%s): status %d: %s" % (" ".join(args), kind, status, why)
    status, _, why = run_tool([validator], data)
    if status != 42:
        return "contest-gen %s (%s): %s says %d: %s" % (
            " ".join(args),
            kind,
            os.path.basename(validator),
            status,
            why,
        )
    return ""


def draws_svg(draw, task, sample, kind):
    """contest-draw's picture of the sample, an SVG document."""
    status, data, why = run_tool([draw, task, sample])
    if status != 0:
        return "contest-draw %s (%s): status %d: %s" % (task, kind, status, why)
    try:
        root = ElementTree.fromstring(data).tag
    except ElementTree.ParseError as e:
        root = "no XML (%s)" % e
    if root != "{http://www.w3.org/2000/svg}svg":
        return "contest-draw %s (%s): not an SVG document: %s" % (task, kind, root)
    return ""


def run_example(binary, name, example, work, wine):
    cmd = [
        "cmake",
        "-DPROGRAM=" + binary,
        "-DNAME=" + name,
        "-DEXAMPLE=" + example,
        "-DWORK=" + work,
    ]
    if wine:
        cmd += ["-DLAUNCHER=wine"]
    cmd += ["-P", os.path.join(ROOT, "tests", "run_example.cmake")]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        return "%s (%s) %s: %s" % (
            name,
            "wine" if wine else os.path.basename(binary),
            os.path.basename(example),
            r.stderr.strip(),
        )
    return ""


def judge_builds(bundles, out, jobs):
    """Each bundle built with the judges' g++ and clang++ lines into out."""
    os.makedirs(out, exist_ok=True)
    todo = [
        (source, kind, os.path.join(out, "%s-judge-%s" % (os.path.basename(source)[:-4], kind)))
        for source in bundles
        for kind in ["gcc", "clang"]
    ]
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        failures = [f for f in pool.map(lambda t: compile_one(*t), todo) if f]
    for line in failures:
        print(line)
    return 1 if failures else 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("dir", metavar="BUNDLE_DIR", help="the folder of the one-file sources")
    p.add_argument("--mingw", action="store_true", help="also build with MinGW, run under wine")
    p.add_argument(
        "--judge-builds",
        metavar="OUT_DIR",
        help="only build each bundle with the judges' g++ and clang++ lines into OUT_DIR",
    )
    cli.jobs(p, "builds and runs at a time")
    args = p.parse_args()
    bundles = sorted(glob.glob(os.path.join(args.dir, "*.cpp")))
    if not bundles:
        sys.exit("bundle_check.py: no bundles in %s; run make bundle" % args.dir)
    jobs = args.jobs
    if args.judge_builds:
        return judge_builds(bundles, args.judge_builds, jobs)
    bin_dir = os.path.join(args.dir, "bin")
    os.makedirs(bin_dir, exist_ok=True)
    kinds = ["gcc", "clang"] + (["mingw"] if args.mingw else [])
    env_wine = dict(os.environ, WINEDEBUG="-all")
    os.environ.update(env_wine)

    failures = []
    for source in bundles:
        with open(source, encoding="utf-8") as f:
            src = bundle.Source(source, f.read())
        if any(d.header and d.header[0] == '"' for d in bundle.directives(src)):
            failures.append("%s: holds a project include" % os.path.basename(source))

    # A tool is built only when every bundle it is made of is there.
    names = {os.path.basename(source)[:-4] for source in bundles}
    whole = set()
    for tool, (linked, programs) in TOOLS.items():
        lacking = [n for n in [tool] + linked + programs if n not in names]
        failures += ["%s: no %s.cpp in %s; run make bundle" % (tool, n, args.dir) for n in lacking]
        if not lacking:
            whole.add(tool)
    tool_kinds = [kind for kind in kinds if kind != "mingw"]

    builds = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        todo = {}
        for source in bundles:
            name = os.path.basename(source)[:-4]
            if name in PARTS or (name in TOOLS and name not in whole):
                continue
            for kind in tool_kinds if name in TOOLS else kinds:
                out = os.path.join(bin_dir, name + "." + kind + (".exe" if kind == "mingw" else ""))
                if name in TOOLS:
                    todo[pool.submit(compile_tool, args.dir, name, kind, out)] = (name, kind, out)
                else:
                    todo[pool.submit(compile_one, source, kind, out)] = (name, kind, out)
        for f in concurrent.futures.as_completed(todo):
            if f.result():
                failures.append(f.result())
            else:
                builds.append(todo[f])

        runs = []
        for name, kind, out in sorted(builds):
            if name not in EXAMPLES:
                continue
            for example in sorted(glob.glob(os.path.join(ROOT, EXAMPLES[name], "*.in"))):
                base = example[:-3]
                work = os.path.join(bin_dir, "%s.%s.%s" % (name, kind, os.path.basename(base)))
                runs.append(pool.submit(run_example, out, name, base, work, kind == "mingw"))
        built = {(name, kind): out for name, kind, out in builds}
        tool_runs = []
        for task in TASKS:
            validator = [v["name"] for v in task["package"]["validators"] if v["kind"] == "input"][
                0
            ]
            unchecked = task["gen"].get("unchecked", [])
            sample = os.path.join(ROOT, "judge", task["name"], "sample", "1.in")
            for kind in tool_kinds:
                gen, valid = built.get(("contest-gen", kind)), built.get((validator, kind))
                if gen and valid:
                    tool_runs += [
                        pool.submit(gen_valid, gen, valid, task["name"], mode, kind)
                        for mode in task["gen"]["modes"]
                        if mode not in unchecked
                    ]
                draw = built.get(("contest-draw", kind))
                if draw and task["draw"]:
                    tool_runs.append(pool.submit(draws_svg, draw, task["name"], sample, kind))
        for f in runs + tool_runs:
            if f.result():
                failures.append(f.result())

    for line in failures:
        print(line)
    print(
        "bundle check: %d bundles, %d builds (%s; the tools %s), %d example runs, %d tool runs, "
        "%d failures"
        % (
            len(bundles),
            len(builds),
            " ".join(kinds),
            " ".join(tool_kinds),
            len(runs),
            len(tool_runs),
            len(failures),
        )
    )
    return 1 if failures else 0


if __name__ == "__main__":
    cli.run(main)
