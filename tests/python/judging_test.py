"""judging.py, the one way a submission is judged, and unpack.py: a
submission's verdicts over the cases held to the verdict it is expected to
get, in each version (the runs stood in for by a table), alone and N cases
at a time; real runs under the judge's limits, each way one fails told in
one line; token comparison and an output validator's message; the cases
named in words; the verdict table; an archive unpacked, or refused with the
member that would break out.

    python3 -m unittest judging_test      (from this folder)
"""

import concurrent.futures
import os
import shutil
import stat
import sys
import tempfile
import time
import unittest
import warnings
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "judge"))

import judging  # noqa: E402
import unpack  # noqa: E402
import v2025  # noqa: E402
from package_test import record  # noqa: E402


def put(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Rules(unittest.TestCase):
    """A submission's verdicts over the cases against the verdict expected,
    in each version, with the judge's runs stood in for by a table."""

    CASES = ["/p/data/sample/1", "/p/data/secret/01", "/p/data/secret/02", "/p/data/secret/03"]

    def judge(self, expected, verdict, verdicts, pool=None):
        runs = dict(zip(self.CASES, verdicts))
        ran = []

        def judge_case(package, validator, command, case, limit, work):
            ran.append(case)
            return judging.Result(runs[case][0], runs[case][1], "")

        real = judging.judge_case
        judging.judge_case = judge_case
        try:
            with tempfile.TemporaryDirectory() as work:
                run = judging.judge(
                    record(cases=self.CASES, expected=expected), None, "b", verdict, 1.0, work, pool
                )
        finally:
            judging.judge_case = real
        return run.verdict, run.faults, len(ran)

    def held(self, expected, cases):
        """Each row of CASES judged one case at a time, then four at a time:
        the same verdict and faults, and one by one only the cases a judge
        runs."""
        with concurrent.futures.ThreadPoolExecutor(4) as pool:
            for kind, verdicts, verdict, faults, count in cases:
                with self.subTest(expected=kind, verdicts=verdicts):
                    self.assertEqual(self.judge(expected, kind, verdicts), (verdict, faults, count))
                    self.assertEqual(
                        self.judge(expected, kind, verdicts, pool)[:2], (verdict, faults)
                    )

    def test_every_case_is_held_to_the_verdicts_rules_in_the_2025_version(self):
        ac, wa, tle, rte = ("AC", 0.1), ("WA", 0.1), ("TLE", 2.0), ("RTE", 0.1)
        self.held(
            v2025.EXPECTED,
            [
                # (expected, each case's verdict, verdict, faults, cases run)
                ("AC", [ac, ac, ac, ac], "AC", [], 4),
                ("AC", [ac, ac, ac, wa], "WA", ["WA on secret/03"], 4),
                ("WA", [ac, wa, ac, wa], "WA", [], 4),
                ("WA", [ac, wa, tle, ac], "WA", ["TLE on secret/02"], 4),
                ("WA", [wa, ac, ac, ac], "WA", ["no secret case catches it"], 4),
                ("WA", [ac, ac, ac, ac], "AC", ["no case is WA", "no secret case catches it"], 4),
                ("TLE", [ac, tle, ac, rte], "TLE", ["RTE on secret/03"], 4),
                ("TLE", [ac, ac, ac, ac], "AC", ["no case is TLE"], 4),
                ("RTE", [ac, rte, rte, ac], "RTE", [], 4),
                ("RTE", [ac, ac, wa, rte], "WA", ["WA on secret/02"], 4),
            ],
        )

    def test_the_legacy_version_stops_at_the_first_case_not_accepted(self):
        ac, wa, tle, rte = ("AC", 0.1), ("WA", 0.1), ("TLE", 2.0), ("RTE", 0.1)
        self.held(
            None,
            [
                ("AC", [ac, wa, tle, ac], "WA", [], 2),
                ("RTE", [ac, rte, wa, ac], "RTE", [], 2),
                # A wrong answer runs until a secret case catches it.
                ("WA", [wa, ac, wa, ac], "WA", [], 3),
                ("WA", [wa, ac, ac, ac], "WA", ["no secret case catches it"], 4),
                # One expected to run out of time runs every case, right where it ends.
                ("TLE", [ac, tle, wa, tle], "TLE", ["WA on secret/02"], 4),
            ],
        )


class Names(unittest.TestCase):
    def test_a_case_is_named_as_a_person_names_it(self):
        for case, words in [
            ("/x/nearest/data/sample/2", "sample 2"),
            ("/x/nearest/data/secret/03-corners", "secret/03-corners"),
            ("data/secret/group/01", "secret/group/01"),
            # The package's own data/ folder, not one it lies in.
            ("/data/p/data/sample/1", "sample 1"),
            # A format with no data/ folder: the group and the name.
            ("/x/toy/secret/01-two", "secret/01-two"),
        ]:
            with self.subTest(case):
                self.assertEqual(judging.spoken(case), words)


# Submissions in Python, each a line: (what, its source, verdict, message).
# The case's answer is 3; the limits 0.3 s, 256 MB and 1 MiB of output.
PROGRAMS = [
    ("the answer", "print(3)", "AC", ""),
    ("a wrong token", "print(4)", "WA", "token 1 is '4', the answer's is '3'"),
    ("no output", "pass", "WA", "the output ends after 0 tokens, the answer has 1"),
    ("a token too many", "print(3, 4)", "WA", "the output has 2 tokens, the answer 1"),
    (
        "an exit status and the first line it wrote",
        "import sys; sys.stderr.write('no room\\nat all\\n'); sys.exit(3)",
        "RTE",
        "exit status 3: no room",
    ),
    ("a signal", "import os; os.kill(os.getpid(), 11)", "RTE", "killed by SIGSEGV"),
    (
        "past the output limit",
        "import sys; sys.stdout.write('3' * (2 << 20))",
        "RTE",
        "output over the limit of 1 MiB",
    ),
    (
        "past the memory limit",
        "x = bytearray(600 << 20)",
        "RTE",
        "exit status 1: Traceback (most recent call last):",
    ),
    ("past the time limit", "while True: pass", "TLE", "over the time limit of 0.3 s"),
]


class Runs(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.case = os.path.join(self.tmp.name, "p", "data", "sample", "1")
        put(self.case + ".in", b"1 2\n")
        put(self.case + ".ans", b"3\n")
        self.package = record(cases=[self.case], memory=256.0, output=1.0)

    def run_one(self, command, validator=None):
        return judging.judge_case(self.package, validator, command, self.case, 0.3, self.tmp.name)

    def test_each_way_a_run_fails_is_its_verdict_and_one_line(self):
        for what, source, verdict, message in PROGRAMS:
            with self.subTest(what):
                r = self.run_one([judging.PYTHON, "-c", source])
                self.assertEqual((r.verdict, r.message), (verdict, message))
        # The run's files are gone once it is judged.
        self.assertEqual(os.listdir(self.tmp.name), ["p"])

    def test_what_a_command_starts_is_stopped_with_it(self):
        pid = os.path.join(self.tmp.name, "pid")
        r = self.run_one(["/bin/sh", "-c", "sleep 60 & echo $! > %s; echo 3" % pid])
        self.assertEqual(r.verdict, "AC")
        with open(pid) as f:
            child = f.read().strip()
        for _ in range(100):  # killed, then reaped by whoever adopted it
            try:
                with open("/proc/%s/stat" % child) as f:
                    if f.read().split(") ")[1][0] == "Z":
                        break
            except FileNotFoundError:
                break
            time.sleep(0.01)
        else:
            self.fail("the command's child is still running")

    def test_an_output_validator_judges_with_its_message_or_fails(self):
        validator = os.path.join(self.tmp.name, "validator")
        put(
            validator,
            b'#!/bin/sh\nread x\n[ "$x" = 3 ] && exit 42\n'
            b'echo "wanted 3, got $x" > "$3/judgemessage.txt"\nexit 43\n',
        )
        os.chmod(validator, 0o755)
        self.assertEqual(self.run_one([judging.PYTHON, "-c", "print(3)"], validator).verdict, "AC")
        r = self.run_one([judging.PYTHON, "-c", "print(5)"], validator)
        self.assertEqual((r.verdict, r.message), ("WA", "wanted 3, got 5"))
        put(validator, b"#!/bin/sh\necho broken >&2\nexit 1\n")
        with self.assertRaisesRegex(
            ValueError, r"the output validator fails on .* \(status 1\): broken"
        ):
            self.run_one([judging.PYTHON, "-c", "print(3)"], validator)


class Tokens(unittest.TestCase):
    def test_an_output_is_right_when_its_tokens_are_the_answers(self):
        answer = b"1 22\n333\n"
        cases = [
            # (what, output, answer, how the output differs)
            ("the same bytes", answer, answer, ""),
            ("runs of spaces and tabs", b"1  \t 22\t333\n", answer, ""),
            ("no final newline", b"1 22\n333", answer, ""),
            ("one line", b"1 22 333\n", answer, ""),
            ("CRLF line ends", b"1 22\r\n333\r\n", answer, ""),
            ("whitespace around it", b"\n 1 22 333 \n\n", answer, ""),
            ("a changed token", b"1 23\n333\n", answer, "token 2 is '23', the answer's is '22'"),
            ("a leading zero", b"1 022\n333\n", answer, "token 2 is '022', the answer's is '22'"),
            ("an extra token", b"1 22\n333\n0\n", answer, "the output has 4 tokens, the answer 3"),
            (
                "a missing token",
                b"1 22\n",
                answer,
                "the output ends after 2 tokens, the answer has 3",
            ),
            (
                "two tokens run together",
                b"122\n333\n",
                answer,
                "token 1 is '122', the answer's is '1'",
            ),
            ("an empty output", b"", answer, "the output ends after 0 tokens, the answer has 3"),
            ("an empty output, an empty answer", b"", b"", ""),
            ("a newline, an empty answer", b"\n", b"", ""),
            ("a token, an empty answer", b"0\n", b"", "the output has 1 tokens, the answer 0"),
            (
                "a long token, cut",
                b"x" * 30,
                b"y",
                "token 1 is 'xxxxxxxxxxxxxxxxx...', the answer's is 'y'",
            ),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            out, ans = os.path.join(tmp, "out"), os.path.join(tmp, "ans")
            for what, output, expected, message in cases:
                with self.subTest(what):
                    put(out, output)
                    put(ans, expected)
                    self.assertEqual(judging.compare(out, ans), message)
                    self.assertEqual(judging.same_tokens(ans, out), not message)


class Report(unittest.TestCase):
    def test_the_table_has_a_line_a_case_and_a_line_a_submission(self):
        cases = ["/p/data/sample/1", "/p/data/secret/01-corners", "/p/data/secret/02-large"]
        package = record(cases=cases)
        ac, wa = judging.Result("AC", 0.012, ""), judging.Result("WA", 0.5, "token 1 is '4'")
        rows = [
            (
                judging.Submission("accepted/fast.cpp", "AC", ["a"]),
                judging.Run("AC", "", 1.25, 3, [], 1.25, [ac, ac, judging.Result("AC", 1.25, "")]),
            ),
            (
                judging.Submission("mine.py", "AC", ["b"]),
                judging.Run("WA", "secret/01-corners", 0.5, 2, [], 0.5, [ac, wa]),
            ),
            (
                judging.Submission(
                    "broken.cpp", "WA", None, "broken.cpp:1:1: error: 'x' does not name a type"
                ),
                judging.not_built(judging.Submission("broken.cpp", "WA", None, "error")),
            ),
        ]
        self.assertEqual(
            judging.report("p", package, rows, 2.0, "as the package states"),
            [
                "p: 3 cases, time limit 2 s (as the package states)",
                "| case              | #1      | #2      | #3 |",
                "|-------------------|---------|---------|----|",
                "| sample 1          | AC 0.01 | AC 0.01 | CE |",
                "| secret/01-corners | AC 0.01 | WA 0.50 | CE |",
                "| secret/02-large   | AC 1.25 | -       | CE |",
                "| slowest           | 1.25    | 0.50    | -  |",
                "#1 accepted/fast.cpp: AC, as expected",
                "#2 mine.py: WA, expected AC; secret/01-corners: token 1 is '4'",
                "#3 broken.cpp: CE, expected WA: broken.cpp:1:1: error: 'x' does not name a type",
            ],
        )


def archive(path, members):
    """A zip at PATH of MEMBERS: (ZipInfo or name, bytes)."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # a name given twice, on purpose
        with zipfile.ZipFile(path, "w") as z:
            for info, data in members:
                z.writestr(info, data)


def member(name, mode):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = mode << 16
    return info


class Unpack(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.zip = os.path.join(self.tmp.name, "t.zip")
        self.where = os.path.join(self.tmp.name, "out", "t")

    def test_a_package_unpacks_with_its_folders_and_scripts(self):
        archive(
            self.zip,
            [
                ("problem.yaml", b"name: T\n"),
                (member("data/", stat.S_IFDIR | 0o755), b""),
                ("data/sample/1.in", b"1\n"),
                (member("input_visualizer/run", stat.S_IFREG | 0o755), b"#!/bin/sh\n"),
            ],
        )
        unpack.unpack(self.zip, self.where)
        found = {
            os.path.relpath(os.path.join(d, f), self.where): os.stat(os.path.join(d, f)).st_mode
            & 0o777
            for d, _, names in os.walk(self.where)
            for f in names
        }
        self.assertEqual(
            found,
            {"problem.yaml": 0o644, "data/sample/1.in": 0o644, "input_visualizer/run": 0o755},
        )

    def test_a_member_that_would_reach_outside_or_is_no_file_is_refused(self):
        link = member("data/link", stat.S_IFLNK | 0o777)
        lying = zipfile.ZipInfo("data/big.in")
        cases = [
            # (what, the members, the line that refuses them)
            (
                "a parent folder",
                [("../evil", b"x")],
                "the archive's member '../evil' is not a path below the package",
            ),
            ("one deeper", [("a/../../evil", b"x")], "member 'a/../../evil' is not a path below"),
            ("an absolute path", [("/tmp/evil", b"x")], "member '/tmp/evil' is not a path below"),
            ("a backslash", [("..\\evil", b"x")], "is not a path below"),
            (
                "a link",
                [("problem.yaml", b"n"), (link, b"/etc/passwd")],
                "member 'data/link' is a link",
            ),
            (
                "a device",
                [(member("dev", stat.S_IFCHR | 0o644), b"")],
                "member 'dev' is not a file",
            ),
            ("a name twice", [("a.in", b"1"), ("a.in", b"2")], "member 'a.in' is there twice"),
            (
                "too many members",
                [("%d" % i, b"") for i in range(4)],
                "the archive has 4 members, more than 3",
            ),
            (
                "too many bytes",
                [("a", b"x" * 60), ("b", b"x" * 60)],
                "the archive unpacks to more than 100 bytes",
            ),
            ("not a zip", None, "t.zip is not a zip archive"),
            ("more than it says", [(lying, b"x" * 50)], "member 'data/big.in' is not read"),
        ]
        real = unpack.MEMBERS, unpack.BYTES
        self.addCleanup(setattr, unpack, "MEMBERS", real[0])
        self.addCleanup(setattr, unpack, "BYTES", real[1])
        unpack.MEMBERS, unpack.BYTES = 3, 100
        for what, members, line in cases:
            with self.subTest(what):
                if members is None:
                    put(self.zip, b"PK not really\n")
                else:
                    archive(self.zip, members)
                if what == "more than it says":
                    # The central directory says 5 bytes; the member holds 50.
                    with open(self.zip, "r+b") as f:
                        data = f.read()
                        at = data.rindex(b"PK\x01\x02") + 24
                        f.seek(at)
                        f.write((5).to_bytes(4, "little"))
                with self.assertRaises(ValueError) as e:
                    unpack.unpack(self.zip, self.where)
                self.assertIn(line, str(e.exception))
                # Nothing beside the folder, whatever was written into it.
                self.assertEqual(sorted(os.listdir(self.tmp.name)), ["out", "t.zip"])
                self.assertEqual(os.listdir(os.path.join(self.tmp.name, "out")), ["t"])
                for d, _, names in os.walk(self.where):
                    for n in names:
                        self.assertFalse(os.path.islink(os.path.join(d, n)))
                shutil.rmtree(os.path.join(self.tmp.name, "out"))


if __name__ == "__main__":
    unittest.main()
