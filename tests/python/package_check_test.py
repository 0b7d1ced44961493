"""The package check held to its own rules: a tiny package made here in each
version by the project's writers (legacy.py, v2025.py), which the check
passes, and fixtures each made from it by one edit (a fault, a hostile
path, a part left out, a malformed field), handed to the check as a user
hands it a folder of packages, each expecting the one line it prints for
that edit; and full_check.py, the full-size step of the small check, on a
registry entry of its own.

    python3 -m unittest package_check_test  (from this folder)

The task of the tiny package: print the square of a number n (1 <= n <=
10^6). Its wrong answer squares in 32 bits, its trap the case 02-big, whose
size its name carries; its run-time error aborts above 1000. Each source is
built once for the whole run (a cache in front of the check's compiler):
the check's rules are the subject here, not g++.
"""

import contextlib
import hashlib
import io
import os
import shutil
import sys
import tempfile
import threading
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "judge"))

import check_judging  # noqa: E402
import full_check  # noqa: E402
import check_reproduction  # noqa: E402
import folder  # noqa: E402
import legacy  # noqa: E402
import package_check  # noqa: E402
import problem  # noqa: E402
import v2025  # noqa: E402

VALIDATOR = r"""#include <cstdio>
#include <string>
// 1 <= n <= 10^6, in decimal without leading zeros, on a line of its own.
int main() {
  std::string s;
  for (int c; (c = std::getchar()) != EOF;) s += static_cast<char>(c);
  bool ok = s.size() >= 2 && s.size() <= 8 && s.back() == '\n' && s[0] != '0';
  for (std::size_t i = 0; ok && i + 1 < s.size(); ++i) ok = s[i] >= '0' && s[i] <= '9';
  ok = ok && std::stol(s) <= 1000000;
  if (!ok) std::fputs("not a number of 1 to 10^6 on a line\n", stderr);
  return ok ? 42 : 43;
}
"""
# The team's tokens against the answer's.
OUTPUT_VALIDATOR = r"""#include <fstream>
#include <iostream>
#include <string>
#include <vector>
int main(int, char** argv) {
  std::ifstream answer(argv[2]);
  std::vector<std::string> a, t;
  for (std::string w; answer >> w;) a.push_back(w);
  for (std::string w; std::cin >> w;) t.push_back(w);
  return a == t ? 42 : 43;
}
"""
ACCEPTED = r"""#include <cstdio>
int main() {
  long long n;
  std::scanf("%lld", &n);
  std::printf("%lld\n", n * n);
}
"""
WRONG = r"""// The square in 32 bits, wrong once it passes 2^32.
// Its trap: the secret case 02-big.
#include <cstdio>
int main() {
  unsigned n;
  std::scanf("%u", &n);
  std::printf("%u\n", n * n);
}
"""
CRASH = r"""#include <cstdio>
#include <cstdlib>
int main() {
  long long n;
  std::scanf("%lld", &n);
  if (n > 1000) std::abort();
  std::printf("%lld\n", n * n);
}
"""
# contest-gen's stand-in: its arguments, one a line.
GENERATOR = r"""#include <cstdio>
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) std::printf("%s\n", argv[i]);
}
"""
# contest-draw's stand-in, as the visualizers run it (TASK INPUT [OUTPUT]
# [-o FILE], OUTPUT - for standard input): a picture that holds the input
# and the output it draws.
DRAW = r"""#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
std::string all(std::istream& in) {
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
int main(int argc, char** argv) {
  std::vector<std::string> at;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "-o" && i + 1 < argc) file = argv[++i];
    else at.push_back(argv[i]);
  }
  std::ifstream input(at.at(1));
  std::string drawn = all(input) + "|";
  if (at.size() > 2 && at[2] == "-") drawn += all(std::cin);
  else if (at.size() > 2) {
    std::ifstream output(at[2]);
    drawn += all(output);
  }
  const std::string svg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
                          "<text>" + drawn + "</text></svg>\n";
  if (file.empty()) std::cout << svg;
  else std::ofstream(file) << svg;
}
"""
SOURCES = {
    "v.cpp": VALIDATOR,
    "o.cpp": OUTPUT_VALIDATOR,
    "ac.cpp": ACCEPTED,
    "wa.cpp": WRONG,
    "rte.cpp": CRASH,
    "gen.cpp": GENERATOR,
    "contest-draw.cpp": DRAW,
    "problem.yaml": "name: Square\nvalidation: custom\n",
}


def base(src, drawn):
    """The tiny package's Problem over the files of SOURCES in SRC, its
    visualizers drawn by DRAW where DRAWN."""
    path = {name: os.path.join(src, name) for name in SOURCES}
    for name, text in SOURCES.items():
        folder.put(path[name], text.encode())
    return problem.Problem(
        name="t",
        settings=path["problem.yaml"],
        meta={
            "name": "Square",
            "source": "contest-tasks",
            "license": "unknown",
            "rights_owner": "contest-tasks authors",
            "validation": "custom",
            "limits": {"memory": 1024},
        },
        uuid="0b3c3d7e-5b1e-4a55-9d0e-2f8f4c3b9a10",
        time_limit=1,
        statement=b"\\problemname{Square}\n\\begin{Input}\nA number $n$.\n\\end{Input}\n",
        figure=None,
        solution=None,
        samples=[("1", b"3\n", b"9\n"), ("2", b"5\n", b"25\n")],
        secret=[
            ("01-small", b"7\n", b"49\n"),
            ("02-big-100000", b"100000\n", b"10000000000\n"),
            ("03-huge-1000000", b"1000000\n", b"1000000000000\n"),
        ],
        generator=path["gen.cpp"],
        generated={"02-big-100000": ["100000"]},
        invalid=[("zero-lead", b"07\n"), ("no-newline", b"7")],
        validators=[
            ("t-input-validator", "input", path["v.cpp"]),
            ("t-output-validator", "output", path["o.cpp"]),
        ],
        outputs=[
            ("spaced", True, b"4\n", b"16\n", b"  16 \n"),
            ("off", False, b"4\n", b"16\n", b"15\n"),
        ],
        drawing=(
            {"sources": [path["contest-draw.cpp"]], "cores": [], "answer": False} if drawn else None
        ),
        submissions=[
            ("AC", "ac.cpp", path["ac.cpp"]),
            ("WA", "wa.cpp", path["wa.cpp"]),
            ("RTE", "rte.cpp", path["rte.cpp"]),
        ],
    )


# Each version: its writer, and where in its package the parts the edits
# below touch are.
VERSIONS = {
    "legacy": (legacy, {"statement": "problem_statement", "input": "input_validators/t"}),
    "2025-09": (v2025, {"statement": "statement", "input": "input_validators"}),
}
BUILT, LOCK = {}, threading.Lock()
REAL_BUILD = check_judging.build


def setUpModule():
    global CACHE
    CACHE = tempfile.mkdtemp(prefix="check-test-builds-")
    # One build of each source for the run, named as the check names it.
    check_judging.build = check_reproduction.build = cached_build


def tearDownModule():
    check_judging.build = check_reproduction.build = REAL_BUILD
    shutil.rmtree(CACHE)


def cached_build(source, work):
    with open(source, "rb") as f:
        key = hashlib.sha256(f.read()).hexdigest()
    key += "-" + os.path.basename(os.path.dirname(source)) + "-" + os.path.basename(source)
    with LOCK:
        if key not in BUILT:
            where = os.path.join(CACHE, key)
            os.makedirs(where)
            BUILT[key] = REAL_BUILD(source, where)
        return BUILT[key]


def failures(packages):
    """The lines the check prints as failures for the folder of packages
    PACKAGES, as `package_check.py PACKAGES` prints them, each without its
    FAIL: mark; its status must say the same."""
    printed = io.StringIO()
    argv, sys.argv = sys.argv, ["package_check.py", packages, "--jobs", "2"]
    try:
        with contextlib.redirect_stdout(printed):
            status = package_check.main()
    finally:
        sys.argv = argv
    lines = [line[6:] for line in printed.getvalue().splitlines() if line.startswith("FAIL: ")]
    if status != (1 if lines else 0):
        raise AssertionError("status %d with %r" % (status, lines))
    return lines


def text(top, name):
    with open(os.path.join(top, name), encoding="utf-8") as f:
        return f.read()


def put(top, name, data):
    folder.put(os.path.join(top, name), data.encode() if isinstance(data, str) else data)


def replace(top, name, old, new):
    """NAME of the package with its text OLD, which it must hold, made NEW."""
    before = text(top, name)
    if old not in before:
        raise AssertionError("%s does not hold %r" % (name, old))
    put(top, name, before.replace(old, new))


def remove(top, name):
    path = os.path.join(top, name)
    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


def link(top, name, target):
    """NAME of the package a link to TARGET."""
    remove(top, name)
    os.symlink(target, os.path.join(top, name))


class Check(unittest.TestCase):
    """A fixture's folder: OUT/FOLDER/t, the package written by a version's
    writer, with OUT/outside/ beside the packages' folder, a place out of
    the package the hostile edits reach for."""

    drawn = False

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.problem = base(os.path.join(self.tmp.name, "src"), self.drawn)
        self.outside = os.path.join(self.tmp.name, "outside")
        for name, data in (
            ("01-small.in", "7\n"),
            ("01-small.ans", "49\n"),
            ("gen.cpp", GENERATOR),
        ):
            put(self.outside, name, data)
        put(self.outside, "x.tex", "Read from out of the package.\n")
        put(self.outside, "square.h", "inline long long square(long long n) { return n * n; }\n")

    def package(self, version):
        """The package of the version, freshly written, and its archive."""
        writer, _ = VERSIONS[version]
        out = os.path.join(self.tmp.name, "out")
        shutil.rmtree(out, ignore_errors=True)
        top = writer.write(self.problem, os.path.join(out, "package-" + version))
        folder.archive(top)
        return top

    def expect(self, rows):
        """Each row (what, versions, edit, its lines): the package of each
        version, edited by EDIT(top, parts) (parts: VERSIONS's places) and
        archived again, fails with exactly those lines; a line given as a
        callable is the line its result is for the package's folder."""
        for what, versions, edit, lines in rows:
            for version in versions:
                with self.subTest(what, version=version):
                    top = self.package(version)
                    edit(top, VERSIONS[version][1])
                    os.remove(top + ".zip")
                    folder.archive(top)
                    wanted = [line(top) if callable(line) else line for line in lines]
                    self.assertEqual(failures(os.path.dirname(top)), wanted)


BOTH = ("legacy", "2025-09")
NEW = ("2025-09",)


class Base(Check):
    drawn = True

    def test_the_tiny_package_passes_in_each_version(self):
        # With its visualizers: the output visualizer draws the team's
        # output, and generators.yaml's solution is the accepted one.
        for version in BOTH:
            with self.subTest(version=version):
                self.assertEqual(failures(os.path.dirname(self.package(version))), [])
        top = self.package("2025-09")
        self.assertIn(
            "solution: /submissions/accepted/ac.cpp\n", text(top, "generators/generators.yaml")
        )

    def test_an_output_visualizer_that_draws_the_answer_fails(self):
        self.expect(
            [
                (
                    "it is given the answer where the team's output goes",
                    NEW,
                    lambda top, _: replace(
                        top, "output_visualizer/run", '"$1" - -o', '"$1" "$2" -o'
                    ),
                    [
                        "the output visualizer draws the judge's answer, not the team's output: "
                        "an empty output of data/sample/1 gets the answer's picture"
                    ],
                ),
                (
                    "a run script alone, nothing to build",
                    NEW,
                    lambda top, _: [
                        remove(top, "input_visualizer"),
                        put(
                            top,
                            "input_visualizer/run",
                            "#!/bin/sh\nprintf '<?xml version=\"1.0\"?>\\n<svg/>\\n'\n",
                        ),
                        os.chmod(os.path.join(top, "input_visualizer/run"), 0o755),
                    ],
                    [],
                ),
                (
                    "it draws nothing",
                    NEW,
                    lambda top, _: put(top, "input_visualizer/run", "#!/bin/sh\nexit 0\n"),
                    ["the input visualizer draws no SVG of data/sample/1"],
                ),
            ]
        )

    def test_the_check_works_in_a_folder_of_its_own(self):
        # An earlier check's folder beside the packages, or anything the
        # user keeps there, is left as it is.
        top = self.package("2025-09")
        kept = os.path.join(os.path.dirname(top) + "-check", "t", "notes.txt")
        put(os.path.dirname(kept), "notes.txt", "mine\n")
        self.assertEqual(failures(os.path.dirname(top)), [])
        self.assertEqual(text(os.path.dirname(kept), "notes.txt"), "mine\n")
        self.assertEqual(
            sorted(os.listdir(os.path.dirname(os.path.dirname(top)))),
            ["package-2025-09", "package-2025-09-check"],
        )


# The end of the line for a generators.yaml whose solution is not accepted.
NO_SOLUTION = "is no accepted submission of the package (/submissions/accepted/NAME)"


def submission(top, where, text):
    put(top, "submissions/%s" % where, text)


class Judging(Check):
    """The validators, the verdicts and the stated limit (check_judging.py)."""

    def test_each_fault_of_a_validator_or_a_submission_is_its_line(self):
        validator = lambda parts: "%s/t-input-validator.cpp" % parts["input"]  # noqa: E731
        self.expect(
            [
                (
                    "a run-time error that never crashes",
                    ("legacy",),
                    lambda top, _: submission(top, "run_time_error/rte.cpp", ACCEPTED),
                    ["run_time_error/rte.cpp: AC, expected RTE"],
                ),
                (
                    "an input validator that exits 1 on an invalid input",
                    NEW,
                    lambda top, parts: replace(
                        top, validator(parts), "ok ? 42 : 43", "ok ? 42 : s[0] == '0' ? 1 : 43"
                    ),
                    [
                        "data/invalid_input/zero-lead.in passes the input validator "
                        "(status 1, not 43)"
                    ],
                ),
                (
                    "an input validator that crashes on an invalid input",
                    NEW,
                    lambda top, parts: replace(
                        top,
                        validator(parts),
                        "  bool ok",
                        "  if (s.back() != '\\n') __builtin_trap();\n  bool ok",
                    ),
                    [
                        "data/invalid_input/no-newline.in passes the input validator "
                        "(status -4, not 43)"
                    ],
                ),
                (
                    "a valid output the output validator rejects",
                    NEW,
                    lambda top, _: [
                        put(top, "%s/valid_output/spaced.out" % d, "17\n")
                        for d in ("data", "generators/cases")
                    ],
                    ["data/valid_output/spaced.out is rejected by the output validator"],
                ),
                (
                    "an invalid output the output validator accepts",
                    NEW,
                    lambda top, _: [
                        put(top, "%s/invalid_output/off.out" % d, "16\n")
                        for d in ("data", "generators/cases")
                    ],
                    ["data/invalid_output/off.out is accepted by the output validator"],
                ),
            ]
        )
        # The 2025-09 version's rules name the folder's verdict it lacks.
        self.expect(
            [
                (
                    "a run-time error that never crashes",
                    NEW,
                    lambda top, _: submission(top, "run_time_error/rte.cpp", ACCEPTED),
                    ["run_time_error/rte.cpp: AC, expected RTE; faults: no case is RTE"],
                )
            ]
        )

    def test_a_stated_limit_below_the_times_measured_fails(self):
        # The accepted program takes 0.2 s of CPU a case, well within the
        # limit of 1 s, but a judge infers a limit of 10 times that; the
        # others, a millisecond or so, are well within a tenth of it.
        spin = ACCEPTED.replace(
            "int main() {\n",
            "#include <ctime>\nint main() {\n  while (std::clock() < CLOCKS_PER_SEC / 5) {\n  }\n",
        )
        top = self.package("2025-09")
        replace(top, "problem.yaml", "ac_to_time_limit: 2", "ac_to_time_limit: 10")
        submission(top, "accepted/ac.cpp", spin)
        os.remove(top + ".zip")
        folder.archive(top)
        found = failures(os.path.dirname(top))
        self.assertEqual(len(found), 1, found)
        self.assertRegex(
            found[0],
            r"^accepted/ac\.cpp: the time limit 1 s is below its slowest case, "
            r"0\.\d\d s, times 10$",
        )

    def test_a_statement_with_a_character_its_font_lacks_fails(self):
        self.expect(
            [
                (
                    "a missing character",
                    BOTH,
                    lambda top, parts: put(
                        top,
                        parts["statement"] + "/problem.en.tex",
                        '\\problemname{Square}\nA number \\symbol{"80}.\n',
                    ),
                    [
                        lambda top: "%s/problem.en.tex with its samples does not render: "
                        "Missing character: There is no \x80 in font cmr10!"
                        % VERSIONS[os.path.basename(os.path.dirname(top))[8:]][1]["statement"]
                    ],
                )
            ]
        )


class Reproduction(Check):
    """generators.yaml read back and its cases made again."""

    def test_each_case_named_and_made_again_by_a_generator_that_succeeds(self):
        gens = "generators/generators.yaml"
        self.expect(
            [
                (
                    "a case of data/ that generators.yaml does not name",
                    NEW,
                    lambda top, _: [
                        put(top, "data/secret/04-extra.%s" % ext, data)
                        for ext, data in (("in", "9\n"), ("ans", "81\n"))
                    ],
                    ["generators.yaml does not name data/secret/04-extra"],
                ),
                (
                    "a generator that writes the case and then fails",
                    NEW,
                    lambda top, _: put(
                        top,
                        "generators/contest-gen.cpp",
                        GENERATOR.replace(
                            "argv[i]);\n",
                            'argv[i]);\n  std::fputs("late\\n", stderr);\n  return 1;\n',
                        ),
                    ),
                    [
                        "generators.yaml's command for data/secret/02-big-100000 fails "
                        "(status 1): late"
                    ],
                ),
                (
                    "a solution that is no submission",
                    NEW,
                    lambda top, _: replace(top, gens, "accepted/ac.cpp", "accepted/gone.cpp"),
                    ["t: %s: the solution /submissions/accepted/gone.cpp %s" % (gens, NO_SOLUTION)],
                ),
                (
                    "a solution that is a wrong answer",
                    NEW,
                    lambda top, _: replace(top, gens, "accepted/ac.cpp", "wrong_answer/wa.cpp"),
                    [
                        "t: %s: the solution /submissions/wrong_answer/wa.cpp %s"
                        % (gens, NO_SOLUTION)
                    ],
                ),
            ]
        )


class Traps(Check):
    """Each wrong answer passes the samples, fails its trap and is fast."""

    def test_a_wrong_answer_wrong_only_by_its_trap(self):
        def wrong(text):
            return lambda top, _: submission(top, "wrong_answer/wa.cpp", text)

        self.expect(
            [
                (
                    "a second fault, which a sample shows",
                    BOTH,
                    wrong(
                        WRONG.replace(
                            "  std::printf", '  if (n == 3) std::puts("0");\n  else std::printf'
                        )
                    ),
                    ["wrong_answer/wa.cpp: WA on sample 1: a wrong answer must pass every sample"],
                ),
                (
                    "a trap it passes",
                    BOTH,
                    wrong(WRONG.replace("case 02-big", "case 01-small")),
                    ["wrong_answer/wa.cpp: AC on its trap, secret/01-small"],
                ),
                (
                    "no trap named",
                    BOTH,
                    wrong(WRONG.replace("// Its trap: the secret case 02-big.\n", "")),
                    [
                        "wrong_answer/wa.cpp names no trap in its first comment lines "
                        "(Its trap: the secret case NAME.)"
                    ],
                ),
                (
                    "a trap that is no case",
                    BOTH,
                    wrong(WRONG.replace("case 02-big", "case 02-bigger")),
                    [
                        "wrong_answer/wa.cpp: its trap, the secret case 02-bigger, is no case "
                        "of data/secret"
                    ],
                ),
                (
                    "a crash on a case past its trap",
                    ("legacy",),
                    wrong(
                        WRONG.replace(
                            "  std::printf", "  if (n == 1000000) __builtin_trap();\n  std::printf"
                        )
                    ),
                    [
                        "wrong_answer/wa.cpp: RTE on secret/03-huge-1000000: a wrong answer must "
                        "run within the time limit, without a crash, on every case"
                    ],
                ),
                (
                    "a crash on a case past its trap",
                    NEW,
                    wrong(
                        WRONG.replace(
                            "  std::printf", "  if (n == 1000000) __builtin_trap();\n  std::printf"
                        )
                    ),
                    [
                        "wrong_answer/wa.cpp: WA, as expected; secret/02-big-100000; faults: "
                        "RTE on "
                        "secret/03-huge-1000000"
                    ],
                ),
            ]
        )

    def test_a_wrong_answer_slow_on_a_large_case_fails(self):
        # Where the legacy judging stops, at the trap, the check runs on.
        slow = WRONG.replace(
            "  std::printf", "  if (n == 1000000)\n    for (;;) {\n    }\n  std::printf"
        )
        for version, wanted in (
            (
                "legacy",
                [
                    r"^wrong_answer/wa\.cpp: TLE on secret/03-huge-1000000: a wrong answer must "
                    r"run within the time limit, without a crash, on every case$"
                ],
            ),
            (
                "2025-09",
                [
                    r"^wrong_answer/wa\.cpp: the time limit 1 s is below its slowest case, "
                    r"\d\.\d\d s, times 2$",
                    r"^wrong_answer/wa\.cpp: WA, as expected; secret/02-big-100000; faults: TLE on "
                    r"secret/03-huge-1000000$",
                ],
            ),
        ):
            with self.subTest(version=version):
                top = self.package(version)
                submission(top, "wrong_answer/wa.cpp", slow)
                os.remove(top + ".zip")
                folder.archive(top)
                found = failures(os.path.dirname(top))
                self.assertEqual(len(found), len(wanted), found)
                for line, pattern in zip(found, wanted):
                    self.assertRegex(line, pattern)


GENS = "generators/generators.yaml"
COPY = 'copy: "cases/secret/01-small"'
COMMAND = '"contest-gen 100000"'


class Trust(Check):
    """A package as untrusted input: every path it reads, copies, builds or
    runs is in it, and the check says which is not, building nothing."""

    def test_a_path_out_of_the_package_is_refused_with_its_line(self):
        def out(top):
            """The outside folder as generators.yaml reaches it."""
            return os.path.relpath(self.outside, os.path.join(top, "generators"))

        refused = "a path out of generators/ (absolute or with '..')"
        self.expect(
            [
                (
                    "a copy with ..",
                    NEW,
                    lambda top, _: replace(top, GENS, COPY, 'copy: "%s/01-small"' % out(top)),
                    [
                        lambda top: "t: %s: case secret/01-small copies %s/01-small, %s"
                        % (GENS, out(top), refused)
                    ],
                ),
                (
                    "a copy by an absolute path",
                    NEW,
                    lambda top, _: replace(top, GENS, COPY, 'copy: "%s/01-small"' % self.outside),
                    [
                        "t: %s: case secret/01-small copies %s/01-small, %s"
                        % (GENS, self.outside, refused)
                    ],
                ),
                (
                    "a command that runs a program out of the package",
                    NEW,
                    lambda top, _: replace(top, GENS, COMMAND, '"%s/gen 100000"' % out(top)),
                    [
                        lambda top: "t: %s: case secret/02-big-100000 runs %s/gen, %s"
                        % (GENS, out(top), refused)
                    ],
                ),
                (
                    "a generator's source out of the package",
                    NEW,
                    lambda top, _: replace(
                        top, GENS, "- contest-gen.cpp", "- %s/gen.cpp" % out(top)
                    ),
                    [
                        lambda top: "t: %s: the generator contest-gen names %s/gen.cpp, %s"
                        % (GENS, out(top), refused)
                    ],
                ),
                (
                    "a case that is a link out of the package",
                    BOTH,
                    lambda top, _: link(
                        top, "data/secret/01-small.in", os.path.join(self.outside, "01-small.in")
                    ),
                    ["t: data/secret/01-small.in is a link out of the package"],
                ),
                (
                    "a link to a folder, even its own",
                    BOTH,
                    lambda top, _: link(top, "data/secret", "sample"),
                    ["t: data/secret is a link to a folder, which the archive does not hold"],
                ),
                (
                    "a header included from out of the package",
                    BOTH,
                    lambda top, _: submission(
                        top,
                        "accepted/ac.cpp",
                        '#include "%s"\n' % os.path.join(self.outside, "square.h")
                        + ACCEPTED.replace("n * n", "square(n)"),
                    ),
                    [
                        "submissions/accepted/ac.cpp includes %s, a file out of the package"
                        % os.path.join(self.outside, "square.h")
                    ],
                ),
                (
                    "a statement that reads a file out of the package",
                    BOTH,
                    lambda top, parts: put(
                        top,
                        parts["statement"] + "/problem.en.tex",
                        "\\problemname{Square}\n\\input{%s}\n"
                        % os.path.join(self.outside, "x.tex"),
                    ),
                    [
                        lambda top: "%s/problem.en.tex with its samples does not render: "
                        "! LaTeX Error: File `%s' not found."
                        % (
                            VERSIONS[os.path.basename(os.path.dirname(top))[8:]][1]["statement"],
                            os.path.join(self.outside, "x.tex"),
                        )
                    ],
                ),
            ]
        )


class Required(Check):
    """The parts every package must have."""

    def test_a_package_without_a_part_a_judge_needs_fails_with_it_named(self):
        self.expect(
            [
                (
                    "no input validator",
                    BOTH,
                    lambda top, parts: remove(top, parts["input"]),
                    ["the package has no input validator"],
                ),
                (
                    "no accepted submission",
                    ("legacy",),
                    lambda top, _: remove(top, "submissions/accepted"),
                    ["the package has no accepted submission"],
                ),
                (
                    "no accepted submission, nor the solution named",
                    NEW,
                    lambda top, _: [
                        remove(top, "submissions/accepted"),
                        replace(top, GENS, "solution: /submissions/accepted/ac.cpp\n", ""),
                    ],
                    ["the package has no accepted submission"],
                ),
                (
                    "no accepted submission, the solution still named",
                    NEW,
                    lambda top, _: remove(top, "submissions/accepted"),
                    [
                        "t: generators/generators.yaml: the solution /submissions/accepted/ac.cpp "
                        + NO_SOLUTION
                    ],
                ),
                (
                    "no statement",
                    BOTH,
                    lambda top, parts: remove(top, parts["statement"]),
                    ["the package has no statement"],
                ),
                (
                    "no data/",
                    BOTH,
                    lambda top, _: remove(top, "data"),
                    ["the package has no secret case"],
                ),
                (
                    "a case without its answer",
                    BOTH,
                    lambda top, _: remove(top, "data/secret/01-small.ans"),
                    ["data/secret/01-small.ans is missing"],
                ),
                (
                    "an output to be judged without its output",
                    NEW,
                    lambda top, _: remove(top, "data/valid_output/spaced.out"),
                    ["data/valid_output/spaced.out is missing"],
                ),
                (
                    "custom validation, no output validator",
                    ("legacy",),
                    lambda top, _: remove(top, "output_validators"),
                    ["the package has no output validator"],
                ),
                (
                    "custom validation, no output validator",
                    NEW,
                    lambda top, _: remove(top, "output_validator/t-output-validator.cpp"),
                    ["the package has no output validator"],
                ),
                (
                    "nothing but problem.yaml, its validation custom",
                    ("legacy",),
                    lambda top, _: [remove(top, n) for n in os.listdir(top) if n != "problem.yaml"],
                    [
                        "the package has no statement and no input validator and no output "
                        "validator and no accepted submission and no secret case"
                    ],
                ),
                (
                    "nothing but problem.yaml",
                    NEW,
                    lambda top, _: [remove(top, n) for n in os.listdir(top) if n != "problem.yaml"],
                    [
                        "the package has no statement and no input validator and no accepted "
                        "submission and no secret case"
                    ],
                ),
            ]
        )


class Malformed(Check):
    """Each field the readers take that is not what they read: one line."""

    def test_a_malformed_field_is_one_line(self):
        not_read = "not what this reader reads"
        self.expect(
            [
                (
                    "an empty copy",
                    NEW,
                    lambda top, _: replace(top, GENS, COPY, 'copy: ""'),
                    [
                        "t: %s: case secret/01-small is neither a command nor a copy, %s"
                        % (GENS, not_read)
                    ],
                ),
                (
                    "a copy that is a list",
                    NEW,
                    lambda top, _: replace(top, GENS, COPY, "copy: [a, b]"),
                    [
                        "t: %s: case secret/01-small is neither a command nor a copy, %s"
                        % (GENS, not_read)
                    ],
                ),
                (
                    "a copy that is a map",
                    NEW,
                    lambda top, _: replace(top, GENS, COPY, "copy: {a: b}"),
                    [
                        "t: %s: case secret/01-small is neither a command nor a copy, %s"
                        % (GENS, not_read)
                    ],
                ),
                (
                    "a case named by a path",
                    NEW,
                    lambda top, _: replace(top, GENS, '"01-small":', '"../01-small":'),
                    [
                        "t: %s: case secret/../01-small is neither a command nor a copy, %s"
                        % (GENS, not_read)
                    ],
                ),
                (
                    "generators: a list",
                    NEW,
                    lambda top, _: replace(
                        top,
                        GENS,
                        "  contest-gen:\n    - contest-gen.cpp\n",
                        "  - contest-gen.cpp\n",
                    ),
                    ["t: %s: generators: is no map, %s" % (GENS, not_read)],
                ),
                (
                    "no generators/: nothing to make again",
                    NEW,
                    lambda top, _: remove(top, "generators"),
                    [],
                ),
                (
                    "a validation this check does not judge",
                    ("legacy",),
                    lambda top, _: replace(
                        top, "problem.yaml", "validation: custom", "validation: custom interactive"
                    ),
                    ["t: validation is 'custom interactive': this check judges default and custom"],
                ),
                (
                    "a time limit of 0",
                    NEW,
                    lambda top, _: replace(top, "problem.yaml", "time_limit: 1", "time_limit: 0"),
                    ["t: time_limit is 0, not a positive number"],
                ),
                (
                    "an infinite time limit",
                    NEW,
                    lambda top, _: replace(
                        top, "problem.yaml", "time_limit: 1", "time_limit: .inf"
                    ),
                    ["t: time_limit is inf, not a positive number"],
                ),
                (
                    "a negative memory limit",
                    NEW,
                    lambda top, _: replace(top, "problem.yaml", "memory: 1024", "memory: -1"),
                    ["t: memory is -1, not a positive number"],
                ),
            ]
        )


class FullSize(unittest.TestCase):
    """full_check.py on a registry entry of its own: the case the small
    package makes smaller, at its full size, held to the input validator
    and to the accepted program's and the wrong answer's time; the case of
    one size alone is not run."""

    TASK = {
        "name": "t",
        "package": {
            "validators": [{"name": "t-input-validator", "kind": "input"}],
            "submissions": {"AC": ["ac"]},
            "time_limit": {"seconds": 1},
            "cases": [
                {"label": "x", "bytes": "3\n"},
                {"seed": 1, "size": 1000000, "small": 10, "mode": "m"},
            ],
        },
    }

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        where = self.tmp.name
        # contest-gen's stand-in: the size it is asked for.
        gen = os.path.join(where, "bin", "contest-gen")
        put(
            where,
            "bin/contest-gen",
            '#!/bin/sh\nwhile [ $# -gt 0 ]; do [ "$1" = --size ] && echo "$2"; shift; done\n',
        )
        os.chmod(gen, 0o755)
        put(where, "bundles/t-input-validator.cpp", VALIDATOR)
        put(where, "bundles/ac.cpp", ACCEPTED)
        put(where, "judge/t/problem.yaml", "name: Square\n")
        real = problem.ROOT
        self.addCleanup(setattr, problem, "ROOT", real)
        problem.ROOT = where

    def check(self):
        work = os.path.join(self.tmp.name, "work")
        os.makedirs(work, exist_ok=True)
        return full_check.check(
            self.TASK,
            os.path.join(self.tmp.name, "bin"),
            os.path.join(self.tmp.name, "bundles"),
            2,
            work,
        )

    def test_the_full_size_cases_valid_and_every_run_in_time(self):
        rows = [
            # (what, the validator, the wrong answer, the faults)
            ("as they should be", VALIDATOR, WRONG, []),
            (
                "a bound lowered in the validator",
                VALIDATOR.replace("<= 1000000", "<= 100000"),
                WRONG,
                [
                    "02-m-1000000 fails the input validator (status 43): not a number of 1 to "
                    "10^6 on a line"
                ],
            ),
            (
                "a wrong answer that crashes on it",
                VALIDATOR,
                WRONG.replace(
                    "  std::printf", "  if (n == 1000000) __builtin_trap();\n  std::printf"
                ),
                ["wa exits with status -4 on 02-m-1000000"],
            ),
        ]
        for what, validator, wrong, faults in rows:
            with self.subTest(what):
                put(self.tmp.name, "bundles/t-input-validator.cpp", validator)
                put(self.tmp.name, "judge/t/wrong_answer/wa.cpp", wrong)
                # One case, a validator and two submissions on it.
                self.assertEqual(self.check(), (faults, 1, 3))

    def test_a_wrong_answer_slow_on_the_full_size_case_fails(self):
        put(
            self.tmp.name,
            "judge/t/wrong_answer/wa.cpp",
            WRONG.replace(
                "  std::printf", "  if (n == 1000000)\n    for (;;) {\n    }\n  std::printf"
            ),
        )
        faults, cases, runs = self.check()
        self.assertEqual(len(faults), 1, faults)
        self.assertRegex(
            faults[0], r"^wa takes \d\.\d\d s of CPU on 02-m-1000000, over the time limit of 1 s$"
        )


if __name__ == "__main__":
    unittest.main()
