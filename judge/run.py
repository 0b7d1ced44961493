"""run.py: contest-judge, submissions judged on every case of a problem
package as a judge judges them (judging.py), with the verdict table. The
command is the launcher CMake writes from contest-judge.in, which passes the
version; HELP is what --help says, each sentence a promise with a test
(tests/cases/contest-judge.cases).
"""

import argparse
import os
import shutil
import signal
import sys
import tempfile

import formats
import judging
import unpack

sys.path.insert(
    0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts")
)
import cli  # noqa: E402

NAME = "contest-judge"
USAGE = (
    "contest-judge PACKAGE [SUBMISSION...] [--command CMD]... [--expect VERDICT]"
    " [--time-limit SECONDS] [-j N]"
)
HELP = """\
Judges each submission on every case of the problem package PACKAGE, as a
judge does, and prints the verdict table: a line a case with each
submission's verdict and CPU seconds, the slowest case of each, then a line
a submission with its verdict, the first case that is not AC, in words
(sample 2, secret/03-corners), with the judge's message (the output
validator's, or the first token that differs), and whether it is the
verdict expected.

PACKAGE is a package folder in the Kattis problem package format, legacy or
2025-09, as make package writes them, or its zip archive: unpacked into a
temporary folder, removed afterwards, and refused when a member is a link,
is named outside the folder, or the whole is over 2 GiB. A SUBMISSION is a
C++ file (.cpp, built with g++ -O2 -std=gnu++23 -static), a Python file
(.py, run by python3), or a folder, every such file in it and below; with
none and no --command, the package's own submissions are judged. Each runs
in the current folder.

Each case runs within the package's limits: its time limit (the one it
states, else the legacy rule's: its accepted submissions run first, and
their slowest case times the package's multiplier, rounded up to whole
seconds), memory and output limits, an 8 MiB stack; a run is stopped at
twice the time limit. Its output is judged by the package's output
validator, or token by token: AC, WA, TLE (CPU time over the limit) or RTE
(a non-zero exit status, a signal, an output over the limit), CE for a
submission that does not build.

The verdict expected: --expect VERDICT for every submission, else the
folder a file lies in (accepted AC, wrong_answer WA, time_limit_exceeded
TLE, run_time_error RTE), else AC. A legacy package's submission stops at
its first case that is not AC, but one expected to be TLE runs every case
and must be right where it finishes, and one expected to be WA runs until a
secret case catches it; in a 2025-09 package every case runs, and each must
be AC or the verdict expected. A WA must be caught by a secret case.

options:
  --command CMD       also judge CMD, a command line run by /bin/sh -c; may
                      be given more than once
  --expect VERDICT    AC, WA, TLE or RTE: the verdict every submission is
                      expected to get
  --time-limit SECONDS  the time limit, instead of the package's
  -j N, --jobs N      run N cases at a time (default 1: one at a time, as a
                      judge runs them, so that the times are a judge's)
  -h, --help          this help; --version, the version
exit status: 0 every verdict as expected, 1 one is not, 2 bad command line,
  3 the package or a submission not read, an archive refused, an output
  validator that does not build or fails, or a program not run
"""
# Each verdict's folder, as a package's submissions lie in them.
FOLDERS = {
    "accepted": "AC",
    "wrong_answer": "WA",
    "time_limit_exceeded": "TLE",
    "run_time_error": "RTE",
}
KINDS = (".cpp", ".py")


class Once(argparse.Action):
    """An option that may be given once: a second is a bad command line."""

    def __call__(self, parser, namespace, values, option_string=None):
        if getattr(self, "given", False):
            parser.error("%s is given twice" % option_string)
        self.given = True
        setattr(namespace, self.dest, values)


def seconds(text):
    """An argparse type: a time limit, a number of seconds above 0."""
    try:
        value = float(text)
    except ValueError:
        value = 0.0
    if not value > 0 or value == float("inf"):
        raise argparse.ArgumentTypeError("'%s' is not a number of seconds above 0" % text)
    return value


def parse(version, argv):
    p = argparse.ArgumentParser(
        prog=NAME,
        usage=USAGE,
        description=HELP,
        formatter_class=argparse.RawDescriptionHelpFormatter,
        add_help=False,
    )
    # One list, PACKAGE and then the submissions, so that argparse names
    # PACKAGE alone when nothing is given.
    p.add_argument("paths", nargs="+", metavar="PACKAGE")
    p.add_argument("--command", action="append", default=[], metavar="CMD")
    p.add_argument("--expect", action=Once, choices=judging.VERDICTS, metavar="VERDICT")
    p.add_argument("--time-limit", action=Once, type=seconds, metavar="SECONDS")
    p.add_argument("-j", "--jobs", action=Once, type=cli.positive, default=1, metavar="N")
    p.add_argument("-h", "--help", action="store_true")
    p.add_argument("--version", action="store_true")
    # Before the rest is read, as the other tools answer them.
    words = argv[: argv.index("--")] if "--" in argv else argv
    if "-h" in words or "--help" in words:
        sys.stdout.write("usage: %s\n%s" % (USAGE, HELP))
        sys.exit(0)
    if "--version" in words:
        sys.stdout.write("%s %s\n" % (NAME, version))
        sys.exit(0)
    args = p.parse_intermixed_args(argv)
    args.package, args.submissions = args.paths[0], args.paths[1:]
    for given in args.submissions:
        if not os.path.isdir(given) and not given.endswith(KINDS):
            p.error("%s is not a .cpp or .py file, nor a folder of them" % given)
    return p, args


def files(given):
    """The submission files a SUBMISSION argument names: the file, or every
    .cpp and .py file in the folder and below, in name order."""
    if not os.path.isdir(given):
        if not os.path.isfile(given):
            raise FileNotFoundError(2, "No such file", given)
        return [given]
    return sorted(
        os.path.join(where, n)
        for where, _, names in os.walk(given)
        for n in names
        if n.endswith(KINDS)
    )


def verdict_of(path, expect):
    return expect or FOLDERS.get(os.path.basename(os.path.dirname(os.path.abspath(path))), "AC")


def plural(n, word):
    return "%d %s%s" % (n, word, "" if n == 1 else "s")


def package_at(given, work):
    """The package folder GIVEN, or the one its archive unpacks to in WORK."""
    if os.path.isdir(given):
        return given
    if not os.path.isfile(given):
        raise FileNotFoundError(2, "No such file or folder", given)
    name = os.path.splitext(os.path.basename(given))[0] or "package"
    top = os.path.join(work, "unpacked", name)
    unpack.unpack(given, top)
    return top


def judge(p, args, work):
    given = []
    for g in args.submissions:
        found = files(g)
        if not found:
            p.error("the folder %s holds no .cpp or .py file" % g)
        given += [(f, verdict_of(f, args.expect), f) for f in found]
    top = package_at(args.package, work)
    try:
        package = formats.read(top, formats.recognise(top, formats.load()))
    except ValueError as e:
        raise ValueError("%s: %s" % (args.package, e))
    validator = None
    if package.validation == "custom":
        if not package.output_validators:
            raise ValueError("%s: no output validator, though validation is custom" % args.package)
        validator, why = judging.build(package.output_validators[0], work)
        if validator is None:
            raise ValueError("the output validator does not build: %s" % judging.first_error(why))
    own = [
        (os.path.join(os.path.basename(os.path.dirname(source)), file), v, source)
        for v, file, source in package.submissions
    ]
    commands = [judging.command(c, args.expect or "AC") for c in args.command]
    if not given and not commands:
        given = [(name, args.expect or v, source) for name, v, source in own]
    # The package's accepted submissions show the time limit the legacy rule
    # infers, when nothing else gives one; one judged as AC anyway is built
    # and run once.
    inferring = [o for o in own if o[1] == "AC"]
    if args.time_limit is not None or package.time_limit:
        inferring = []
    wanted = given + [o for o in inferring if o not in given]
    built = dict(zip(wanted, judging.prepare_all(wanted, work, args.jobs)))
    subs = [built[g] for g in given] + commands
    accepted = [built[o] for o in inferring]
    rows, limit, how = judging.judge_all(
        package, validator, subs, work, args.jobs, args.time_limit, accepted
    )
    for line in judging.report(args.package, package, rows, limit, how):
        print(line)
    apart = [
        "#%d %s" % (i, s.name) for i, (s, r) in enumerate(rows, 1) if not judging.expected(s, r)
    ]
    cases = plural(len(package.cases), "case")
    if apart:
        print(
            "%s: %d of %s not as expected (%s): %s"
            % (NAME, len(apart), plural(len(rows), "submission"), cases, ", ".join(apart))
        )
        return 1
    print("%s: every verdict as expected (%s, %s)" % (NAME, plural(len(rows), "submission"), cases))
    return 0


def main(version, argv=None):
    p, args = parse(version, sys.argv[1:] if argv is None else argv)
    # A judge stopped by a signal removes its temporary folder all the same.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    work = tempfile.mkdtemp(prefix=NAME + ".")
    try:
        status = judge(p, args, work)
    except ValueError as e:
        sys.stderr.write("%s: %s\n" % (NAME, e))
        status = 3
    except OSError as e:
        sys.stderr.write("%s: %s\n" % (NAME, cli.reason(e)))
        status = 3
    except KeyboardInterrupt:
        status = 128 + signal.SIGINT
    finally:
        judging.stop()
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)
