"""scripts/new-task.py on a copy of the project's tree: each refusal of a
name one line, status 2 and nothing written; a skeleton written whole, its
entry the registry's last and its files every template's, no placeholder
left; and --check naming each part a task lacks. That the skeleton builds,
passes its tests and packages is make new-task-check's experiment.

    python3 -m unittest new_task_test          (from this folder)
"""

import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
import uuid

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCRIPT = os.path.join(ROOT, "scripts", "new-task.py")
FILES = os.path.join(ROOT, "scripts", "new-task", "files")
# The skeleton's name here: not make new-task-check's toy, which its copy
# of the tree holds when it runs the suite.
NAME = "sketch"

# (name, what the one line says after "new-task.py: ").
REFUSED = [
    ("Toy", "'Toy' is not a task's name: lower-case letters a to z only"),
    ("toy2", "'toy2' is not a task's name: lower-case letters a to z only"),
    ("sum-up", "'sum-up' is not a task's name: lower-case letters a to z only"),
    ("", "'' is not a task's name: lower-case letters a to z only"),
    ("seqcount", "the task seqcount exists: tasks.json names it"),
    ("common", "common cannot be a new task's name: common exists"),
    ("build", "build cannot be a new task's name: .gitignore leaves build out"),
    ("stress", "stress cannot be a new task's name: tests/stress_test.cpp exists"),
    # tests/CMakeLists.txt takes tests/TASK*_test.cpp as a task's tests.
    (
        "text",
        "text cannot be a new task's name: tests/text*_test.cpp would take "
        "tests/textpos_commands_test.cpp",
    ),
    (
        "nearestx",
        "nearestx cannot be a new task's name: tests/nearest*_test.cpp would take "
        "tests/nearestx_test.cpp",
    ),
    ("programs", "programs cannot be a new task's name: CMakeLists.txt builds a target programs"),
    ("fuzz", "fuzz cannot be a new task's name: tests/fuzz/fuzz.h has a namespace fuzz"),
    # A keyword, a macro of the judges' GNU dialect, a function of the C
    # library: the compiler's words follow.
    ("int", "int cannot be a new task's name: a namespace int does not compile beside"),
    ("unix", "unix cannot be a new task's name: a namespace unix does not compile beside"),
    ("read", "read cannot be a new task's name: a namespace read does not compile beside"),
]


def copy_tree(to):
    """The project's sources, without the build trees, at TO."""
    shutil.copytree(ROOT, to, ignore=shutil.ignore_patterns("build", ".git", "__pycache__"))


def listing(top):
    return sorted(
        os.path.relpath(os.path.join(d, n), top) for d, _, names in os.walk(top) for n in names
    )


class NewTask(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.root = os.path.join(cls.tmp.name, "tree")
        copy_tree(cls.root)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def start(self, *args):
        return subprocess.Popen(
            ["python3", "-B", SCRIPT, "--root", self.root] + list(args),
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )

    def run_script(self, *args):
        p = self.start(*args)
        out, err = p.communicate()
        return subprocess.CompletedProcess(p.args, p.returncode, out, err)

    def test_a_refused_name_is_one_line_and_nothing_written(self):
        before = listing(self.root)
        # Side by side: a name the compiler judges takes it a second or two.
        runs = [(name, said, self.start(name)) for name, said in REFUSED]
        for name, said, p in runs:
            with self.subTest(name):
                out, err = p.communicate()
                self.assertEqual((p.returncode, out), (2, ""), err)
                self.assertEqual(len(err.splitlines()), 1, err)
                self.assertTrue(err.startswith("new-task.py: " + said), err)
        self.assertEqual(listing(self.root), before)

    def test_the_skeleton_is_every_template_and_the_registrys_last_entry(self):
        with open(os.path.join(self.root, "tasks.json"), encoding="utf-8") as f:
            before = json.load(f)["tasks"]
        r = self.run_script(NAME)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(os.path.join(self.root, "tasks.json"), encoding="utf-8") as f:
            after = json.load(f)["tasks"]
        self.assertEqual(after[:-1], before)
        entry = after[-1]
        self.assertEqual(entry["name"], NAME)
        self.assertEqual([p["name"] for p in entry["programs"]], [NAME, NAME + "-slow"])
        self.assertEqual(str(uuid.UUID(entry["package"]["uuid"])), entry["package"]["uuid"])
        self.assertNotIn(entry["package"]["uuid"], [t["package"]["uuid"] for t in before])
        for top, _, names in os.walk(FILES):
            for name in names:
                part = os.path.relpath(os.path.join(top, name), FILES)[: -len(".in")]
                path = os.path.join(self.root, part.replace("@NAME@", NAME))
                with self.subTest(part):
                    with open(path, encoding="utf-8") as f:
                        text = f.read()
                    self.assertIsNone(re.search(r"@[A-Z_]+@", text))
                    self.assertIn(path[len(self.root) + 1 :], r.stdout)
        # Every part a task needs is there, and the parts test says which
        # one a task lacks, one line each.
        self.assertEqual(self.run_script("--check").returncode, 0)
        edges = os.path.join(self.root, "judge", NAME, "edges.txt")
        os.rename(edges, edges + ".away")
        try:
            r = self.run_script("--check")
        finally:
            os.rename(edges + ".away", edges)
        self.assertEqual(r.returncode, 1)
        self.assertEqual(
            r.stdout.splitlines(),
            [
                "new-task.py: %s has no judge/%s/edges.txt: the input validator's edge cases: "
                "an input just inside and one just outside each bound" % (NAME, NAME)
            ],
        )
        r = self.run_script(NAME)
        self.assertEqual(
            (r.returncode, r.stderr),
            (2, "new-task.py: the task %s exists: tasks.json names it\n" % NAME),
        )


if __name__ == "__main__":
    unittest.main()
