"""The Python tools' command lines: --help, a bad value (usage, one line,
status 2), and an input or output the system refuses (one line, status 1,
no traceback).

    python3 -m unittest cli_test          (from this folder)
"""

import json
import os
import subprocess
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Each tool and the folder it lives in.
TOOLS = {
    "bundle.py": "judge",
    "bundle_check.py": "judge",
    "formats.py": "judge",
    "full_check.py": "judge",
    "package.py": "judge",
    "package_check.py": "judge",
    "table.py": "judge",
    "soak.py": "scripts",
    "new-task.py": "scripts",
}
NONE = "/no-such-folder"
with open(os.path.join(ROOT, "tasks.json"), encoding="utf-8") as f:
    TASKS = [t["name"] for t in json.load(f)["tasks"]]

# (tool, arguments, status, the last line of standard error); $FAKE is a
# folder whose `stress` succeeds at once, $TMP an empty folder.
CASES = [
    (
        "bundle.py",
        [],
        2,
        "bundle.py: error: the following arguments are required: OUT_DIR, NAME=SOURCE",
    ),
    (
        "bundle.py",
        ["$TMP", "seqcount"],
        2,
        "bundle.py: error: argument NAME=SOURCE: 'seqcount' is not NAME=SOURCE",
    ),
    (
        "bundle.py",
        ["$TMP", "a=" + NONE],
        1,
        "bundle.py: cannot read %s: No such file or directory" % NONE,
    ),
    (
        "bundle_check.py",
        ["$TMP", "--jobs", "0"],
        2,
        "bundle_check.py: error: argument --jobs: '0' is not a whole number of at least 1",
    ),
    (
        "bundle_check.py",
        ["$TMP", "--jobs"],
        2,
        "bundle_check.py: error: argument --jobs: expected one argument",
    ),
    ("bundle_check.py", [NONE], 1, "bundle_check.py: no bundles in %s; run make bundle" % NONE),
    (
        "package.py",
        ["--bin", "$TMP", "--bundles", "$TMP", "--out", "$TMP", "--size", "huge"],
        2,
        "package.py: error: argument --size: invalid choice: 'huge' (choose from 'full', 'small')",
    ),
    (
        "package.py",
        ["--bin", "$TMP"],
        2,
        "package.py: error: the following arguments are required: --bundles, --out",
    ),
    (
        "package.py",
        ["--bin", NONE, "--bundles", "$TMP", "--out", "$TMP"],
        1,
        "package.py: no folder %s; run make package" % NONE,
    ),
    (
        "package.py",
        ["--bin", "$TMP", "--bundles", "$TMP", "--out", "$TMP/out"],
        1,
        "package.py: $TMP/seqcount: No such file or directory",
    ),
    (
        "package_check.py",
        ["$TMP", "--jobs", "x"],
        2,
        "package_check.py: error: argument --jobs: 'x' is not a whole number of at least 1",
    ),
    ("package_check.py", [NONE], 1, "package_check.py: no packages in %s; run make package" % NONE),
    (
        "full_check.py",
        ["--bin", "$TMP", "--bundles", "$TMP", "--jobs", "0"],
        2,
        "full_check.py: error: argument --jobs: '0' is not a whole number of at least 1",
    ),
    (
        "full_check.py",
        ["--bin", NONE, "--bundles", "$TMP"],
        1,
        "full_check.py: no folder %s; run make package" % NONE,
    ),
    (
        "full_check.py",
        ["--bin", "$TMP", "--bundles", "$TMP"],
        1,
        "full_check.py: $TMP/contest-gen: No such file or directory",
    ),
    (
        "table.py",
        ["$TMP", "$TMP/out"],
        1,
        "table.py: $TMP: Is a directory",
    ),
    (
        "package.py",
        ["--bin", "$TMP", "--bundles", "$TMP", "--out", "$TMP", "--task", "sort"],
        2,
        "package.py: error: no task sort in tasks.json",
    ),
    (
        "new-task.py",
        [],
        2,
        "new-task.py: error: one of the arguments NAME --check is required",
    ),
    (
        "new-task.py",
        ["--root", NONE, "--check"],
        1,
        "new-task.py: %s/tasks.json: No such file or directory" % NONE,
    ),
    (
        "formats.py",
        ["names"],
        2,
        "formats.py: error: argument list: invalid choice: 'names' (choose from 'folders')",
    ),
    ("soak.py", ["--cases", "0"], 2, "soak.py: error: --cases must be at least 1"),
    ("soak.py", ["sort"], 2, "soak.py: error: unknown task 'sort'; tasks: " + ", ".join(TASKS)),
    ("soak.py", ["--bin", NONE], 1, "soak.py: no stress runner at %s/contest-stress" % NONE),
    (
        "soak.py",
        ["--bin", "$FAKE", "--work", "/proc/soak", "--cases", "1", "seqcount"],
        1,
        "soak.py: /proc/soak: No such file or directory",
    ),
]


class CommandLines(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.fake = os.path.join(self.tmp.name, "fake")
        os.mkdir(self.fake)
        with open(os.path.join(self.fake, "contest-stress"), "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(os.path.join(self.fake, "contest-stress"), 0o755)
        self.empty = os.path.join(self.tmp.name, "empty")
        os.mkdir(self.empty)

    def run_tool(self, tool, args):
        args = [a.replace("$TMP", self.empty).replace("$FAKE", self.fake) for a in args]
        return subprocess.run(
            ["python3", "-B", os.path.join(ROOT, TOOLS[tool], tool)] + args,
            capture_output=True,
            text=True,
            cwd=self.tmp.name,
        )

    def test_help_is_the_usage_on_standard_output(self):
        for tool in TOOLS:
            with self.subTest(tool):
                r = self.run_tool(tool, ["--help"])
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                self.assertTrue(r.stdout.startswith("usage: %s " % tool), r.stdout)

    def test_failures_are_one_line(self):
        for tool, args, status, last in CASES:
            with self.subTest(tool=tool, args=args):
                r = self.run_tool(tool, args)
                lines = r.stderr.splitlines()
                self.assertEqual(r.returncode, status, r.stderr)
                self.assertNotIn("Traceback", r.stderr)
                self.assertEqual(lines[-1:], [last.replace("$TMP", self.empty)])
                # A bad command line is the usage and the reason; a failure
                # of the system is the reason alone.
                self.assertEqual(
                    len(lines) if status == 1 else lines[0].startswith("usage: "),
                    1 if status == 1 else True,
                    r.stderr,
                )


if __name__ == "__main__":
    unittest.main()
