"""The bundler on its fixtures, on its failures, and on every bundle the
Makefile names: a bundle must preprocess to the tokens of its source
compiled with the project's include path; and its cache, which makes a
bundle again when anything it was made from changes.

    python3 -m unittest bundle_test          (from this folder)
"""

import importlib.util
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
FIXTURES = os.path.join(HERE, "bundle")
BUNDLER = os.path.join(ROOT, "judge", "bundle.py")
# The judges' compilers, each with its language flag; those installed run.
JUDGES = [
    ["g++", "-std=gnu++23"],
    ["clang++", "-std=c++20"],
    ["x86_64-w64-mingw32-g++-posix", "-std=gnu++20"],
]
COMPILERS = [c for c in JUDGES if shutil.which(c[0])]


def bundler_module():
    spec = importlib.util.spec_from_file_location("bundler", BUNDLER)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


# What the bundler writes first in every bundle; a source's side of a token
# comparison reads it first too (-include), so that the rest must match.
PRELUDE = bundler_module().PRELUDE


def bundle(root, out, *pairs):
    return subprocess.run(
        ["python3", BUNDLER, "--root", root, out] + list(pairs), capture_output=True, text=True
    )


def tokens(compiler, source, *flags):
    """The preprocessed tokens of `source`, without line markers; spaces and
    line breaks are not tokens, so a blank line kept or dropped is none."""
    r = subprocess.run(
        compiler + ["-E", "-P"] + list(flags) + [source], capture_output=True, text=True
    )
    assert r.returncode == 0, "%s -E %s: %s" % (compiler[0], source, r.stderr)
    return r.stdout.split()


def prelude_file(folder):
    """The bundler's prelude as a file, for -include on a source's side."""
    path = os.path.join(folder, "prelude.h")
    with open(path, "w", encoding="utf-8") as f:
        f.write(PRELUDE)
    return path


class Fixtures(unittest.TestCase):
    """Each fixture's bundle: what it must keep and inline, and its tokens
    against the source's read after the bundler's prelude."""

    def bundled(self, name, *configs):
        with tempfile.TemporaryDirectory() as out:
            r = bundle(FIXTURES, out, "%s=%s.cpp" % (name, name))
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            made = os.path.join(out, name + ".cpp")
            prelude = prelude_file(out)
            for config in configs or ([],):
                self.assertEqual(
                    tokens(COMPILERS[0], made, *config),
                    tokens(
                        COMPILERS[0],
                        os.path.join(FIXTURES, name + ".cpp"),
                        "-include",
                        prelude,
                        "-I",
                        FIXTURES,
                        *config,
                    ),
                    config,
                )
            with open(made, encoding="utf-8") as f:
                return f.read()

    def test_includes_in_comments_and_literals_are_text(self):
        text = self.bundled("lexed")
        # The block comment, the spliced line comment and the two raw strings
        # keep theirs; the plain string's is escaped.
        self.assertEqual(text.count('\n#include "missing.h"\n'), 4)
        self.assertIn('#include \\"missing.h\\""', text)
        # The three spellings of the real include: one copy, no directive left.
        self.assertEqual(text.count("// ---- once.h ----"), 1)
        self.assertNotIn('once.h"', text)
        self.assertIn("a directive's own comment", text)

    def test_literals_and_comments_end_where_the_preprocessor_ends_them(self):
        text = self.bundled("ends")
        self.assertEqual(
            re.findall(r"// ---- (\S+) ----", text), ["once.h", "b.h", "sub/d.h", "a.h", "sub/c.h"]
        )
        # Seven in literals and comments, one in a spliced line comment; the
        # one in a.h's directive's own comment goes with the directive.
        self.assertEqual(text.count('\n#include "missing.h"\n'), 8)

    def test_system_include_stays_where_a_conditional_needs_it(self):
        text = self.bundled("system", [], ["-DWITH_FIRST"])
        self.assertEqual(
            re.findall(r"(?m)^#.*", text)[len(re.findall(r"(?m)^#.*", PRELUDE)) :],
            ["#ifdef WITH_FIRST", "#include <cstdio>", "#endif", "#include <cstdio>"],
        )

    def test_project_headers_inlined_once_each_found_as_the_compiler_finds_them(self):
        text = self.bundled("nested")
        self.assertEqual(
            re.findall(r"// ---- (\S+) ----", text), ["a.h", "b.h", "sub/c.h", "sub/d.h"]
        )
        self.assertNotIn("#pragma once", text)


class Failures(unittest.TestCase):
    """A file that is not there or cannot be read, and a source that cannot
    be bundled exactly: one line on standard error, status 1, nothing
    written."""

    def test_each_failure_is_one_line(self):
        unreadable = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, unreadable)
        with open(os.path.join(unreadable, "latin1.cpp"), "wb") as f:
            f.write(b'#include "latin1.h"\n')
        with open(os.path.join(unreadable, "latin1.h"), "wb") as f:
            f.write(b"#pragma once\n// caf\xe9\n")
        cases = [
            # (what, root, NAME=SOURCE, standard error)
            (
                "missing source",
                FIXTURES,
                "a=nothing.cpp",
                "cannot read nothing.cpp: No such file or directory",
            ),
            (
                "missing header",
                FIXTURES,
                "a=absent.cpp",
                'absent.cpp:2: includes "absent.h", which is not in the project',
            ),
            ("a folder", FIXTURES, "a=sub", "cannot read sub: Is a directory"),
            (
                "a read error",
                FIXTURES,
                "a=/proc/self/mem",
                "cannot read /proc/self/mem: Input/output error",
            ),
            (
                "not UTF-8",
                unreadable,
                "a=latin1.cpp",
                r"cannot read latin1.h: not UTF-8 \(byte 19\)",
            ),
            (
                "a conditional include",
                FIXTURES,
                "a=conditional.cpp",
                'conditional.cpp:2: includes "once.h" under a conditional block',
            ),
            ("no #pragma once", FIXTURES, "a=unguarded.cpp", "unguarded.h has no #pragma once"),
        ]
        if os.geteuid() != 0:  # root reads whatever the mode says
            with open(os.path.join(unreadable, "closed.cpp"), "w") as f:
                f.write("int x;\n")
            os.chmod(os.path.join(unreadable, "closed.cpp"), 0)
            cases.append(
                (
                    "no permission",
                    unreadable,
                    "a=closed.cpp",
                    "cannot read closed.cpp: Permission denied",
                )
            )
        for what, root, pair, err in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as out:
                r = bundle(root, out, pair)
                self.assertEqual(r.returncode, 1, r.stderr)
                self.assertRegex(r.stderr, "^bundle.py: %s.*\n$" % err)
                self.assertEqual((r.stdout, os.listdir(out)), ("", []))

    def test_an_unwritable_output_is_one_line(self):
        r = bundle(FIXTURES, "/proc/no-such-folder", "a=nested.cpp")
        self.assertEqual(r.returncode, 1)
        self.assertRegex(r.stderr, "^bundle.py: cannot write /proc/no-such-folder: [^\n]*\n$")


def registry_bundles():
    """The NAME=SOURCE pairs make bundle writes: the registry's bundles list."""
    r = subprocess.run(
        ["python3", "-B", os.path.join(ROOT, "scripts", "tasks.py"), "bundles"],
        capture_output=True,
        text=True,
        check=True,
    )
    return r.stdout.split()


class Bundles(unittest.TestCase):
    def test_every_bundle_preprocesses_to_its_sources_tokens(self):
        pairs = registry_bundles()
        self.assertGreater(len(pairs), 0)
        for compiler in JUDGES:
            if compiler not in COMPILERS:
                with self.subTest(compiler=compiler[0]):
                    self.skipTest("not installed")
        with tempfile.TemporaryDirectory() as out:
            r = bundle(ROOT, out, *pairs)
            self.assertEqual((r.returncode, r.stderr), (0, ""))
            prelude = prelude_file(out)
            jobs = [(c, p.split("=", 1)) for c in COMPILERS for p in pairs]
            with ThreadPoolExecutor(4) as pool:
                results = pool.map(
                    lambda j: (
                        tokens(j[0], os.path.join(out, j[1][0] + ".cpp")),
                        tokens(j[0], os.path.join(ROOT, j[1][1]), "-include", prelude, "-I", ROOT),
                    ),
                    jobs,
                )
                for (compiler, (name, _)), (made, source) in zip(jobs, results):
                    with self.subTest(bundle=name, compiler=compiler[0]):
                        self.assertTrue(made == source, "the tokens differ")

    def test_the_prelude_changes_the_build_only_inside_a_bundle(self):
        """Outside a bundle COMMON_INLINE is empty and nothing asks for more
        optimisation, so the release build compiles the sources as written;
        after the prelude, NDEBUG is defined, GCC and MinGW read -O3's pragma
        first, and clang forces the marked functions inline."""
        with tempfile.TemporaryDirectory() as out:
            probe = os.path.join(out, "probe.cpp")
            with open(probe, "w", encoding="utf-8") as f:
                f.write('#include "common/predict.h"\nCOMMON_INLINE int f();\n')
                f.write("#ifdef NDEBUG\nint ndebug;\n#endif\n")
            prelude = prelude_file(out)
            for compiler in COMPILERS:
                clang = compiler[0].startswith("clang")
                plain = tokens(compiler, probe, "-I", ROOT)
                made = tokens(compiler, probe, "-include", prelude, "-I", ROOT)
                with self.subTest(compiler=compiler[0]):
                    # predict.h's last token, then the declaration.
                    self.assertEqual(plain[-3:], ["}", "int", "f();"])
                    self.assertNotIn("optimize", " ".join(plain))
                    marked = "__attribute__((always_inline))" if clang else "}"
                    self.assertEqual(made[-5:], [marked, "int", "f();", "int", "ndebug;"])
                    self.assertEqual(made[:3] == ["#pragma", "GCC", 'optimize("O3")'], not clang)


class Cache(unittest.TestCase):
    """--cache: a bundle none of whose sources changed is taken from the
    cache file; a header changed, or a file put where an include was looked
    for in vain, makes it again, as a run without the cache makes it."""

    def test_a_bundle_is_made_again_when_anything_it_was_made_from_changes(self):
        with tempfile.TemporaryDirectory() as tmp:
            root = os.path.join(tmp, "root")
            shutil.copytree(FIXTURES, root)
            cache, out = os.path.join(tmp, "cache.json"), os.path.join(tmp, "out")

            def made(*cached):
                r = subprocess.run(
                    ["python3", BUNDLER, "--root", root, *cached, out, "nested=nested.cpp"],
                    capture_output=True,
                    text=True,
                )
                self.assertEqual((r.returncode, r.stderr), (0, ""))
                with open(os.path.join(out, "nested.cpp")) as f:
                    return f.read()

            def mark():
                """The cache's text of the bundle replaced, so that a bundle
                taken from it shows."""
                with open(cache) as f:
                    kept = json.load(f)
                kept["nested"]["text"] = "kept\n"
                with open(cache, "w") as f:
                    json.dump(kept, f)

            made("--cache", cache)
            mark()
            self.assertEqual(made("--cache", cache), "kept\n")

            def write(name, text, mode="w"):
                with open(os.path.join(root, name), mode) as f:
                    f.write(text)

            for what, change in [
                ("a header's bytes", lambda: write("a.h", "// changed\n", "a")),
                # sub/c.h's "b.h", looked for beside it first.
                ("a header where one was looked for", lambda: write("sub/b.h", "#pragma once\n")),
            ]:
                with self.subTest(what):
                    mark()
                    change()
                    self.assertEqual(made("--cache", cache), made())


if __name__ == "__main__":
    unittest.main()
