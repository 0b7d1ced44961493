"""tests/run_case.py, the command-line cases' runner, on cases written here:
each way a case fails is a failure with its report, a skip status is passed
on, and a pattern holds what CONTRIBUTING.md says it does; a file that breaks
the format is refused with its line.

    python3 -m unittest run_case_test      (from this folder)
"""

import os
import subprocess
import sys
import tempfile
import unittest

RUNNER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "run_case.py")


def run(text, name="x", env=None):
    """The runner's status and output on case NAME of a file holding TEXT."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "t.cases")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        done = subprocess.run(
            [sys.executable, RUNNER, path, name],
            capture_output=True,
            text=True,
            env=dict(os.environ, **(env or {})),
        )
        return done.returncode, done.stdout + done.stderr


class Runner(unittest.TestCase):
    def test_what_a_case_says_passes_and_each_difference_fails(self):
        # (case, the status the runner ends with, a line of its report)
        rows = [
            ("$ echo a b\nout ^a b$", 0, None),
            ("$ printf 'x\\ny'\nout ^y$", 0, None),
            ("$ echo 'a b '\nout ^a b[ ]", 0, None),
            ("$ exit 3\nstatus 3", 0, None),
            ("$ echo a >&2\nerr *", 0, None),
            ("$ exit 3", 1, "exit status 3, want 0"),
            ("$ echo a", 1, "stdout not empty"),
            ("$ echo a >&2\nout *", 1, "stderr not empty"),
            ("$ echo ab\nout ^b", 1, "stdout does not match ^b"),
            ("$ echo 'a b'\nout ^a b[ ]", 1, "stdout does not match ^a b[ ]"),
            ("$ true\nout .", 1, "stdout does not match ."),
        ]
        for body, status, line in rows:
            with self.subTest(body=body):
                got, report = run("case x\n" + body + "\n")
                self.assertEqual(got, status, report)
                if line:
                    self.assertIn(line + "\n", report)
                    self.assertIn("--- stdout\n", report)

    def test_a_command_runs_on_over_its_lines_in_a_fresh_folder(self):
        text = 'case x\n$ n=$(ls | wc -l)\n> echo one > f\n>\n> echo "$n $(cat f)"\nout ^0 one$\n'
        self.assertEqual(run(text), (0, ""))
        got, report = run(text.replace("^0 one$", "^1 one$"))
        self.assertEqual(got, 1, report)
        self.assertIn('command: n=$(ls | wc -l)\necho one > f\n\necho "$n $(cat f)"\n', report)

    def test_the_skip_status_is_passed_on_with_the_reason(self):
        text = "case x skip=77\n$ echo no strace; exit 77\nstatus 1\n"
        self.assertEqual(run(text), (77, "no strace\n"))
        self.assertEqual(run("case x\n$ exit 77\n")[0], 1)

    def test_a_variable_in_a_pattern_is_its_value_taken_literally(self):
        text = "case x\n$ echo 'v 1x0'\nout ^v @V@$\n"
        self.assertEqual(run(text, env={"V": "1x0"})[0], 0)
        self.assertEqual(run(text, env={"V": "1.0"})[0], 1)
        got, report = run(text.replace("@V@", "@NO_SUCH@"))
        self.assertEqual(got, 1)
        self.assertIn("no NO_SUCH in the environment", report)

    def test_a_broken_file_is_refused_with_its_line(self):
        rows = [
            ("status 1\n", ":1: a field before the first case line"),
            ("case x\n$ true\n# a comment\n> more\n", ":4: unknown line '> more'"),
            ("case x\n$ true\nstatus one\n", ":3: status 'one' is not a number"),
            ("case x\n$ true\n$ true\n", ":3: a second command"),
            ("case x\nout a\n", ":1: case x has no command"),
            ("case x\n$ true\ncase x\n$ true\n", ":3: case x is written twice"),
        ]
        for text, line in rows:
            with self.subTest(text=text):
                got, report = run(text)
                self.assertEqual(got, 1)
                self.assertIn(line, report)
        self.assertIn("no case y", run("case x\n$ true\n", "y")[1])


if __name__ == "__main__":
    unittest.main()
