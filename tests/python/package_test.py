"""The problem packages' archive and the checks a judge's verifier would
warn about, on a small package folder made here.

    python3 -m unittest package_test      (from this folder)
"""

import os
import stat
import sys
import tempfile
import time
import unittest
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "judge"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import package  # noqa: E402
import package_check  # noqa: E402

FILES = {
    "problem.yaml": b"name: T\nlimits:\n  output: 0.001\n",
    "data/sample/1.in": b"1\n",
    "data/sample/1.ans": b"0\n",
    "data/secret/01-a.in": b"2\n",
    "data/secret/01-a.ans": b"x" * 524,  # exactly half of 0.001 MiB, rounded down
}


class Package(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.top = os.path.join(self.tmp.name, "t")
        for name, data in FILES.items():
            self.write(name, data)

    def tearDown(self):
        self.tmp.cleanup()

    def write(self, name, data):
        path = os.path.join(self.top, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def test_archive_holds_the_folder_at_its_root_as_plain_files_the_same_bytes_every_time(self):
        package.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            first = f.read()
        with zipfile.ZipFile(self.top + ".zip") as z:
            self.assertEqual(z.namelist(), sorted(FILES))
            for info in z.infolist():
                mode = info.external_attr >> 16
                self.assertEqual((info.date_time, stat.S_ISREG(mode), stat.S_IMODE(mode)),
                                 ((1980, 1, 1, 0, 0, 0), True, 0o644), info.filename)
        self.assertEqual(package_check.archive_problems(self.top), [])
        later = time.time() + 1000
        os.utime(os.path.join(self.top, "problem.yaml"), (later, later))
        package.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            self.assertEqual(f.read(), first)

    def test_archive_apart_from_the_folder(self):
        package.archive(self.top)
        self.write("data/secret/01-a.in", b"3\n")
        self.write("data/secret/02-b.in", b"4\n")
        self.assertEqual(package_check.archive_problems(self.top),
                         ["t.zip: data/secret/02-b.in missing from the archive",
                          "t.zip: data/secret/01-a.in differs from the folder's"])
        os.remove(self.top + ".zip")
        self.assertEqual(package_check.archive_problems(self.top), ["no archive %s.zip" % self.top])

    def test_warnings_duplicate_inputs_and_answers_near_the_output_limit(self):
        output = package_check.settings(self.top)["output"]
        self.assertEqual(output, 0.001)
        self.assertEqual(package_check.verifier_warnings(self.top, output), [])
        self.write("data/secret/02-b.in", b"1\n")
        self.write("data/secret/02-b.ans", b"x" * 525)
        self.assertEqual(package_check.verifier_warnings(self.top, output),
                         ["data/secret/02-b.in is identical to data/sample/1.in",
                          "data/secret/02-b.ans has 525 bytes, more than half the output "
                          "limit of 0.001 MiB"])
        self.write("problem.yaml", b"name: T\n")
        self.assertEqual(package_check.settings(self.top)["output"], 8)


if __name__ == "__main__":
    unittest.main()
