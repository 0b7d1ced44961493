"""make package's cache (judge/cache.py) and what it keeps: an entry by a key
of everything that makes it, and a change anywhere in that makes the
product again; a task's problem made twice with stand-in tools, the second
time from the cache alone, and each change of a tool, an argument, an input
or a maker's source making again what it makes and nothing else; an
archive kept by its files' names, modes and bytes.

    python3 -m unittest cache_test        (from this folder)
"""

import copy
import importlib.util
import os
import shutil
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "judge"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import cache  # noqa: E402
import folder  # noqa: E402
import package  # noqa: E402
import problem  # noqa: E402
import tasks  # noqa: E402


class Entries(unittest.TestCase):
    def test_an_entry_is_kept_by_its_parts_and_a_run_keeps_only_what_it_used(self):
        with tempfile.TemporaryDirectory() as tmp:
            where = os.path.join(tmp, "c")
            made = []

            def make(data):
                return lambda: made.append(data) or data

            first = cache.Cache(where)
            self.assertEqual(cache.get(first, ["run", "a", [1], b"in"], make(b"x")), b"x")
            self.assertEqual(cache.get(first, ["run", "b", [1], b"in"], make(b"y")), b"y")
            second = cache.Cache(where)
            cases = [
                # (parts, made again)
                (["run", "a", [1], b"in"], False),
                (["run", "a", [1], b"in "], True),  # the input
                (["run", "a", [2], b"in"], True),  # an argument
                (["run", "a", ["1"], b"in"], True),  # a string is no number
                (["run", "a", [1], None], True),  # no input is none at all
                (["maker", "a", [1], b"in"], True),  # the kind
            ]
            for parts, again in cases:
                with self.subTest(parts=parts):
                    made.clear()
                    self.assertEqual(
                        cache.get(second, parts, make(b"z")), b"x" if not again else b"z"
                    )
                    self.assertEqual(made, [b"z"] if again else [])
            # An entry is written whole: no part of one is left beside them.
            self.assertFalse([n for n in os.listdir(where) if n.endswith(".part")])
            cache.sweep(second)
            self.assertEqual(sorted(os.listdir(where)), sorted(second.used))
            self.assertNotIn(cache.key(["run", "b", [1], b"in"]), os.listdir(where))


def script(path, text):
    folder.put(path, text.encode())
    os.chmod(path, 0o755)


# Stand-ins for contest-gen and the fast program, which log each run: gen
# writes its arguments, the answer is the input's length.
GEN = '#!/bin/sh\necho gen >> "$LOG"\necho "$@"\n'
FAST = '#!/bin/sh\necho fast >> "$LOG"\nwc -c\n'


class Problems(unittest.TestCase):
    """seqcount's problem at its small size, made from a copy of judge/ so
    that its makers' source can change, with stand-in tools."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        root = os.path.join(self.tmp.name, "root")
        shutil.copytree(
            os.path.join(ROOT, "judge", "seqcount"), os.path.join(root, "judge", "seqcount")
        )
        real = problem.ROOT
        self.addCleanup(setattr, problem, "ROOT", real)
        problem.ROOT = root
        self.bin = os.path.join(self.tmp.name, "bin")
        script(os.path.join(self.bin, "contest-gen"), GEN)
        script(os.path.join(self.bin, "seqcount"), FAST)
        self.log = os.path.join(self.tmp.name, "log")
        os.environ["LOG"] = self.log
        self.addCleanup(os.environ.pop, "LOG")
        self.task = next(t for t in tasks.load() if t["name"] == "seqcount")
        self.where = os.path.join(self.tmp.name, "cache")
        self.gens = sum("mode" in c for c in self.task["package"]["cases"])
        self.makes = sum("make" in c for c in self.task["package"]["cases"])

    def make(self, task=None):
        """The problem, with the runs of each tool it took and the products
        it made."""
        if os.path.exists(self.log):
            os.remove(self.log)
        kept = cache.Cache(self.where)
        made = problem.make(task or self.task, self.bin, "/bundles", True, [], kept)
        runs = {"gen": 0, "fast": 0}
        if os.path.exists(self.log):
            with open(self.log) as f:
                for line in f:
                    runs[line.strip()] += 1
        return made, runs, kept.made

    def test_a_second_run_takes_every_case_and_answer_from_the_cache(self):
        first, runs, _ = self.make()
        cases = len(first.samples) + len(first.secret)
        self.assertEqual(runs, {"gen": self.gens, "fast": cases})
        second, runs, made = self.make()
        self.assertEqual((runs, made), ({"gen": 0, "fast": 0}, 0))
        self.assertEqual((second.samples, second.secret), (first.samples, first.secret))

    def test_a_change_anywhere_makes_again_what_it_makes(self):
        first, _, _ = self.make()
        gen, fast = os.path.join(self.bin, "contest-gen"), os.path.join(self.bin, "seqcount")
        # A tool's bytes changed, not what it writes: its cases made again,
        # their answers not, the inputs being the same.
        script(gen, GEN + "# rebuilt\n")
        made, runs, _ = self.make()
        self.assertEqual(runs, {"gen": self.gens, "fast": 0})
        self.assertEqual(made.secret, first.secret)
        # The fast program changed: every answer made again.
        script(fast, FAST.replace("wc -c", "wc -c; echo"))
        made, runs, _ = self.make()
        self.assertEqual(runs, {"gen": 0, "fast": len(first.samples) + len(first.secret)})
        self.assertNotEqual(made.secret[0][2], first.secret[0][2])
        # One case's arguments: that case and its answer.
        task = copy.deepcopy(self.task)
        case = next(c for c in task["package"]["cases"] if "mode" in c)
        case["seed"] += 1000
        _, runs, _ = self.make(task)
        self.assertEqual(runs, {"gen": 1, "fast": 1})
        # A maker's source: every made case made again (answers only where
        # the bytes changed: none here).
        path = os.path.join(problem.ROOT, "judge", "seqcount", "makers.py")
        with open(path, "a") as f:
            f.write("# changed\n")
        _, runs, made = self.make()
        self.assertEqual((runs, made), ({"gen": 0, "fast": 0}, self.makes))

    def test_a_makers_sources_are_every_project_module_it_reaches(self):
        root = problem.ROOT
        folder.put(os.path.join(root, "judge", "t", "helper.py"), b"def f():\n    return 1\n")
        folder.put(os.path.join(root, "judge", "t", "other.py"), b"X = 2\n")
        folder.put(
            os.path.join(root, "judge", "t", "makers.py"),
            b"import os\nimport other\nfrom helper import f\nMAKERS = {}\n",
        )
        sys.path.insert(0, os.path.join(root, "judge", "t"))
        self.addCleanup(sys.path.remove, sys.path[0])
        self.addCleanup(sys.modules.pop, "helper", None)
        self.addCleanup(sys.modules.pop, "other", None)
        spec = importlib.util.spec_from_file_location(
            "t_makers", os.path.join(root, "judge", "t", "makers.py")
        )
        module = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(module)
        self.assertEqual(
            [os.path.basename(p) for p in problem.sources(module)],
            ["helper.py", "makers.py", "other.py"],
        )


class Archive(unittest.TestCase):
    def test_an_archive_is_kept_by_its_files_names_modes_and_bytes(self):
        with tempfile.TemporaryDirectory() as tmp:
            top = os.path.join(tmp, "t")
            folder.put(os.path.join(top, "problem.yaml"), b"name: T\n")
            folder.put(os.path.join(top, "data", "sample", "1.in"), b"1\n")
            script(os.path.join(top, "run"), "#!/bin/sh\n")
            kept = cache.Cache(os.path.join(tmp, "c"))

            def made_again():
                before = kept.made
                package.archive(top, kept)
                again = folder.read(top + ".zip")
                folder.archive(top)  # as a clean run writes it
                self.assertEqual(again, folder.read(top + ".zip"))
                return kept.made - before

            self.assertEqual(made_again(), 1)
            self.assertEqual(made_again(), 0)
            for what, change in [
                ("a byte", lambda: folder.put(os.path.join(top, "data", "sample", "1.in"), b"2\n")),
                ("a mode", lambda: os.chmod(os.path.join(top, "run"), 0o644)),
                ("a name", lambda: os.rename(os.path.join(top, "run"), os.path.join(top, "run2"))),
                ("a file more", lambda: folder.put(os.path.join(top, "x"), b"")),
            ]:
                with self.subTest(what):
                    change()
                    self.assertEqual(made_again(), 1)


if __name__ == "__main__":
    unittest.main()
