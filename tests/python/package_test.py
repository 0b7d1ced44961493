"""The problem packages' archive and the checks a judge's verifier would
warn about, on a small package folder made here; the makers' pattern words;
the token comparison of answers.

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

import legacy  # noqa: E402
import package_check  # noqa: E402
import problem  # noqa: E402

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
        legacy.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            first = f.read()
        with zipfile.ZipFile(self.top + ".zip") as z:
            self.assertEqual(z.namelist(), sorted(FILES))
            for info in z.infolist():
                mode = info.external_attr >> 16
                self.assertEqual((info.date_time, stat.S_ISREG(mode), stat.S_IMODE(mode)),
                                 ((1980, 1, 1, 0, 0, 0), True, 0o644), info.filename)
        self.assertEqual(legacy.archive_problems(self.top), [])
        later = time.time() + 1000
        os.utime(os.path.join(self.top, "problem.yaml"), (later, later))
        legacy.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            self.assertEqual(f.read(), first)

    def test_archive_apart_from_the_folder(self):
        legacy.archive(self.top)
        self.write("data/secret/01-a.in", b"3\n")
        self.write("data/secret/02-b.in", b"4\n")
        self.assertEqual(legacy.archive_problems(self.top),
                         ["t.zip: data/secret/02-b.in missing from the archive",
                          "t.zip: data/secret/01-a.in differs from the folder's"])
        os.remove(self.top + ".zip")
        self.assertEqual(legacy.archive_problems(self.top), ["no archive %s.zip" % self.top])

    def test_warnings_duplicate_inputs_and_answers_near_the_output_limit(self):
        output = legacy.settings(self.top)["output"]
        self.assertEqual(output, 0.001)
        self.assertEqual(package_check.verifier_warnings(self.top, output), [])
        self.write("data/secret/02-b.in", b"1\n")
        self.write("data/secret/02-b.ans", b"x" * 525)
        self.assertEqual(package_check.verifier_warnings(self.top, output),
                         ["data/secret/02-b.in is identical to data/sample/1.in",
                          "data/secret/02-b.ans has 525 bytes, more than half the output "
                          "limit of 0.001 MiB"])
        self.write("problem.yaml", b"name: T\n")
        self.assertEqual(legacy.settings(self.top)["output"], 8)


class Makers(unittest.TestCase):
    def test_pattern_word_is_the_shortest_of_at_least_n_letters_and_the_prefix_has_n(self):
        sizes = sorted({n for k in range(1, 18) for n in (2**k - 2, 2**k - 1, 2**k)} - {0})
        for n in sizes:
            with self.subTest(n=n):
                word = problem.pattern_word(n)
                # The one a step shorter, of (len - 1) / 2 letters, is too short.
                self.assertTrue(len(word) >= n > (len(word) - 1) // 2, len(word))
                # Letter m (from 1) is the one numbered by m's trailing zero bits.
                self.assertEqual(word, "".join(problem.LETTERS[(m & -m).bit_length() - 1]
                                               for m in range(1, len(word) + 1)))
                self.assertEqual(problem.MAKERS["pattern-word"](None, n), (word + "\n", len(word)))
                self.assertEqual(problem.MAKERS["pattern-prefix"](None, n), (word[:n] + "\n", n))


class Tokens(unittest.TestCase):
    def test_an_output_is_right_when_its_tokens_are_the_answers(self):
        answer = b"1 22\n333\n"
        cases = [
            # (what, output, answer, same)
            ("the same bytes", answer, answer, True),
            ("runs of spaces and tabs", b"1  \t 22\t333\n", answer, True),
            ("no final newline", b"1 22\n333", answer, True),
            ("one line", b"1 22 333\n", answer, True),
            ("CRLF line ends", b"1 22\r\n333\r\n", answer, True),
            ("whitespace around it", b"\n 1 22 333 \n\n", answer, True),
            ("a changed token", b"1 23\n333\n", answer, False),
            ("a leading zero", b"1 022\n333\n", answer, False),
            ("an extra token", b"1 22\n333\n0\n", answer, False),
            ("a missing token", b"1 22\n", answer, False),
            ("two tokens run together", b"122\n333\n", answer, False),
            ("an empty output", b"", answer, False),
            ("an empty output, an empty answer", b"", b"", True),
            ("a newline, an empty answer", b"\n", b"", True),
            ("a token, an empty answer", b"0\n", b"", False),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            out, ans = os.path.join(tmp, "out"), os.path.join(tmp, "ans")
            for what, output, expected, same in cases:
                with self.subTest(what):
                    for path, data in ((out, output), (ans, expected)):
                        with open(path, "wb") as f:
                            f.write(data)
                    self.assertEqual(package_check.same_tokens(out, ans), same)
                    self.assertEqual(package_check.same_tokens(ans, out), same)


if __name__ == "__main__":
    unittest.main()
