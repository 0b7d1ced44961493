#!/usr/bin/env python3
"""bundle_check.py: builds every one-file source as judges build it and runs
the programs' examples through each build.

    bundle_check.py BUNDLE_DIR [--mingw] [--jobs N]

Each BUNDLE_DIR/*.cpp must hold no project include and compile warning-free
(-Wall -Wextra -Werror) with `g++ -O2 -std=gnu++23 -static` and
`clang++ -O2 -std=c++20`, and with --mingw also with
`x86_64-w64-mingw32-g++-posix -O2 -std=gnu++20 -static`. Every bundle named
after a program then runs each examples/TASK/*.in under tests/run_example.cmake
(standard output, standard error where an example fixes it, exit status), the
Windows build under wine with the carriage returns of its text-mode output
removed. Prints one line per failure and a summary; exits 1 on any failure.
"""

import argparse
import concurrent.futures
import glob
import os
import subprocess
import sys

import bundle
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts"))
import cli  # noqa: E402
import tasks  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Each program of the registry and its examples folder.
EXAMPLES = {p["name"]: t["examples"] for t in tasks.load() for p in t["programs"]}
# The flags are the judges'; the warnings are ours, made errors so that a
# warning fails the check.
WARN = ["-Wall", "-Wextra", "-Werror"]
COMPILERS = {
    "gcc": ["g++", "-O2", "-std=gnu++23", "-static"],
    "clang": ["clang++", "-O2", "-std=c++20"],
    "mingw": ["x86_64-w64-mingw32-g++-posix", "-O2", "-std=gnu++20", "-static"],
}


def compile_one(source, kind, out):
    cmd = COMPILERS[kind] + WARN + ["-o", out, source]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        return "%s: %s build fails:\n%s" % (os.path.basename(source), kind, r.stderr.strip())
    return ""


def run_example(binary, name, example, work, wine):
    cmd = ["cmake", "-DPROGRAM=" + binary, "-DNAME=" + name, "-DEXAMPLE=" + example,
           "-DWORK=" + work]
    if wine:
        cmd += ["-DLAUNCHER=wine"]
    cmd += ["-P", os.path.join(ROOT, "tests", "run_example.cmake")]
    r = subprocess.run(cmd, capture_output=True, text=True)
    if r.returncode != 0:
        return "%s (%s) %s: %s" % (name, "wine" if wine else os.path.basename(binary),
                                   os.path.basename(example), r.stderr.strip())
    return ""


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("dir", metavar="BUNDLE_DIR", help="the folder of the one-file sources")
    p.add_argument("--mingw", action="store_true", help="also build with MinGW, run under wine")
    cli.jobs(p, "builds and runs at a time")
    args = p.parse_args()
    bundles = sorted(glob.glob(os.path.join(args.dir, "*.cpp")))
    if not bundles:
        sys.exit("bundle_check.py: no bundles in %s; run make bundle" % args.dir)
    jobs = args.jobs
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

    builds = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        todo = {}
        for source in bundles:
            name = os.path.basename(source)[:-4]
            for kind in kinds:
                out = os.path.join(bin_dir, name + "." + kind + (".exe" if kind == "mingw" else ""))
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
        for f in runs:
            if f.result():
                failures.append(f.result())

    for line in failures:
        print(line)
    print("bundle check: %d bundles, %d builds (%s), %d example runs, %d failures" %
          (len(bundles), len(builds), " ".join(kinds), len(runs), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    cli.run(main)
