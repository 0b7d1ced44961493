"""The problem packages' archive and the checks a judge's verifier would
warn about, on a small package folder made here; the 2025-09 writer's
problem.yaml, layout and generators.yaml read back through its reader; a
third format (format/toy.py) taken in as one module and one row, and
formats that break the contract refused at once; the stated time limit held
to the times measured;
the format's names and text files; statements and solutions rendered; the
edge tables' rows and their faults; the makers.

    python3 -m unittest package_test      (from this folder)
"""

import contextlib
import dataclasses
import importlib
import io
import os
import stat
import string
import struct
import sys
import tempfile
import time
import types
import unittest
import zipfile
import zlib

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "judge"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))

import check_judging  # noqa: E402
import check_layout  # noqa: E402
import check_rendering  # noqa: E402
import check_reproduction  # noqa: E402
import folder  # noqa: E402
import formats  # noqa: E402
import judging  # noqa: E402
import legacy  # noqa: E402
import package  # noqa: E402
import package_check  # noqa: E402
import problem  # noqa: E402
import table  # noqa: E402
import tasks  # noqa: E402
import v2025  # noqa: E402


def record(**fields):
    """A formats.Package of FIELDS, every other field empty."""
    empty = {
        "validation": "default",
        "memory": 2048.0,
        "output": 8.0,
        "time_limit": None,
        "time_multiplier": 5.0,
        "time_limit_to_tle": None,
        "cases": [],
        "invalid_inputs": [],
        "outputs": [],
        "input_validators": [],
        "output_validators": [],
        "submissions": [],
        "expected": None,
        "documents": [],
        "generated": [],
        "visualizers": {},
    }
    return formats.Package(**dict(empty, **fields))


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
        folder.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            first = f.read()
        with zipfile.ZipFile(self.top + ".zip") as z:
            self.assertEqual(z.namelist(), sorted(FILES))
            for info in z.infolist():
                mode = info.external_attr >> 16
                self.assertEqual(
                    (info.date_time, stat.S_ISREG(mode), stat.S_IMODE(mode)),
                    ((1980, 1, 1, 0, 0, 0), True, 0o644),
                    info.filename,
                )
        self.assertEqual(folder.archive_problems(self.top), [])
        later = time.time() + 1000
        os.utime(os.path.join(self.top, "problem.yaml"), (later, later))
        folder.archive(self.top)
        with open(self.top + ".zip", "rb") as f:
            self.assertEqual(f.read(), first)

    def test_archive_keeps_a_scripts_execute_bits(self):
        self.write("input_visualizer/run", b"#!/bin/sh\n")
        os.chmod(os.path.join(self.top, "input_visualizer/run"), 0o700)
        folder.archive(self.top)
        with zipfile.ZipFile(self.top + ".zip") as z:
            modes = {i.filename: stat.S_IMODE(i.external_attr >> 16) for i in z.infolist()}
        self.assertEqual((modes["input_visualizer/run"], modes["problem.yaml"]), (0o755, 0o644))

    def test_archive_apart_from_the_folder(self):
        folder.archive(self.top)
        self.write("data/secret/01-a.in", b"3\n")
        self.write("data/secret/02-b.in", b"4\n")
        self.assertEqual(
            folder.archive_problems(self.top),
            [
                "t.zip: data/secret/02-b.in missing from the archive",
                "t.zip: data/secret/01-a.in differs from the folder's",
            ],
        )
        os.remove(self.top + ".zip")
        self.assertEqual(folder.archive_problems(self.top), ["no archive %s.zip" % self.top])

    def test_warnings_duplicate_inputs_and_answers_near_the_output_limit(self):
        self.assertEqual(legacy.settings(self.top)["output"], 0.001)
        self.assertEqual(check_layout.verifier_warnings(legacy.read(self.top), self.top), [])
        self.write("data/secret/02-b.in", b"1\n")
        self.write("data/secret/02-b.ans", b"x" * 525)
        self.assertEqual(
            check_layout.verifier_warnings(legacy.read(self.top), self.top),
            [
                "data/secret/02-b.in is identical to data/sample/1.in",
                "data/secret/02-b.ans has 525 bytes, more than half the output "
                "limit of 0.001 MiB",
            ],
        )
        self.write("problem.yaml", b"name: T\n")
        self.assertEqual(legacy.settings(self.top)["output"], 8)


# A generator that writes its arguments, one a line: as deterministic as
# contest-gen, and quick to build.
GEN = (
    "#include <cstdio>\nint main(int argc, char** argv) {\n"
    '  for (int i = 1; i < argc; ++i) std::printf("%s\\n", argv[i]);\n}\n'
)


def write_sources(src, given):
    """The files fixture() takes, under SRC: GIVEN's text by name, a comment
    for every other source, contest-gen's stand-in and a problem.yaml."""
    files = {name: "// %s\n" % name for name in ("v.cpp", "o.cpp", "ac.cpp", "slow.cpp", "wa.cpp")}
    files.update({"gen.cpp": GEN, "problem.yaml": "name: Word Positions\n"}, **given)
    for name, text in files.items():
        folder.put(os.path.join(src, name), text.encode())
    return {name: os.path.join(src, name) for name in files}


def fixture(sources, output_validator):
    """A Problem over SOURCES (paths by name: v.cpp, o.cpp, ac.cpp,
    slow.cpp, wa.cpp, gen.cpp and problem.yaml), its output validator
    o.cpp where OUTPUT_VALIDATOR."""
    meta = {
        "name": "Word Positions",
        "source": "contest-tasks",
        "license": "unknown",
        "rights_owner": "contest-tasks authors",
        "validation": "default",
        "limits": {"memory": 1024},
    }
    validators = [("t-input-validator", "input", sources["v.cpp"])]
    if output_validator:
        meta.update(validation="custom", limits={"memory": 1024, "output": 16})
        validators.append(("t-output-validator", "output", sources["o.cpp"]))
    return problem.Problem(
        name="t",
        settings=sources["problem.yaml"],
        meta=meta,
        uuid="d7168255-ec35-4677-ae62-5ea9c8523d59",
        time_limit=2,
        statement=b"\\problemname{Word Positions}\n",
        figure=("sample-1.png", b"png"),
        solution=None,
        samples=[("1", b"1\n", b"a\n")],
        secret=[("01-x", b"2\n", b"b\n"), ("02-gen", b"t\n--size\n3\n", b"c\n")],
        generator=sources["gen.cpp"],
        generated={"02-gen": ["t", "--size", "3"]},
        invalid=[("no-input", b""), ("crlf", b"1\r\n")],
        validators=validators,
        outputs=[
            ("tie", True, b"2\n", b"1 2\n", b"2 1"),
            ("far", False, b"2\n", b"1 2\n", b"1 1\n"),
        ],
        drawing={
            "sources": [sources["v.cpp"]],
            "cores": [
                {
                    "program": "o",
                    "task": "t",
                    "drawn": "t",
                    "what": "the marks",
                    "source": sources["o.cpp"],
                }
            ],
            "answer": output_validator,
        },
        submissions=[
            ("AC", "ac.cpp", sources["ac.cpp"]),
            ("TLE", "slow.cpp", sources["slow.cpp"]),
            ("WA", "wa.cpp", sources["wa.cpp"]),
        ],
    )


class Version2025(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.sources = write_sources(os.path.join(self.tmp.name, "src"), {})

    def tearDown(self):
        self.tmp.cleanup()

    def problem(self, output_validator):
        return fixture(self.sources, output_validator)

    def test_problem_yaml_states_the_version_uuid_credits_licence_and_limits(self):
        top = v2025.write(self.problem(True), self.tmp.name)
        with open(os.path.join(top, "problem.yaml")) as f:
            self.assertEqual(
                f.read(),
                "\n".join(
                    [
                        "problem_format_version: 2025-09",
                        "name: Word Positions",
                        "uuid: d7168255-ec35-4677-ae62-5ea9c8523d59",
                        "credits:",
                        "  authors: contest-tasks authors",
                        "source: contest-tasks",
                        "license: unknown",
                        "limits:",
                        "  time_multipliers:",
                        "    ac_to_time_limit: 2",
                        "    time_limit_to_tle: 1.5",
                        "  time_limit: 2",
                        "  memory: 1024",
                        "  output: 16",
                    ]
                )
                + "\n",
            )
        self.assertIs(formats.recognise(top, formats.load()), v2025)

    def test_a_limit_not_stated_is_inferred_by_ac_to_time_limit(self):
        top = v2025.write(self.problem(False), self.tmp.name)
        path = os.path.join(top, "problem.yaml")
        with open(path) as f:
            text = f.read()
        with open(path, "w") as f:
            f.write(
                text.replace("  time_limit: 2\n", "").replace(
                    "ac_to_time_limit: 2", "ac_to_time_limit: 3"
                )
            )
        task = formats.read(top, v2025)
        self.assertEqual((task.time_limit, task.time_multiplier), (None, 3.0))
        real = judging.prepare, judging.judge
        self.addCleanup(setattr, judging, "prepare", real[0])
        self.addCleanup(setattr, judging, "judge", real[1])
        judging.prepare = lambda name, verdict, source, work, i: judging.Submission(
            name, verdict, [source]
        )
        limits = {}

        def judge(package, validator, command, verdict, limit, work, pool):
            limits[os.path.basename(command[0])] = limit
            return judging.Run(verdict, "", 0.7, 1, [], 0.7, [])

        judging.judge = judge
        rows, limit, how = check_judging.every(task, None, self.tmp.name, 1)
        # The slowest accepted case, 0.7 s, times 3, in whole seconds.
        self.assertEqual((limit, limits["wa.cpp"], limits["slow.cpp"]), (3.0, 3.0, 3.0))
        self.assertEqual(how, "the slowest accepted case, 0.70 s, times 3, rounded up")

    def test_the_reader_finds_what_the_writer_put(self):
        for custom in (True, False):
            with self.subTest(custom=custom):
                top = v2025.write(self.problem(custom), self.tmp.name)
                task = formats.read(top, v2025)
                self.assertEqual(
                    (
                        task.validation,
                        task.time_limit,
                        task.memory,
                        task.output,
                        task.time_multiplier,
                        task.time_limit_to_tle,
                    ),
                    ("custom", 2.0, 1024.0, 16.0, 2.0, 1.5)
                    if custom
                    else ("default", 2.0, 1024.0, 8.0, 2.0, 1.5),
                )
                self.assertEqual(
                    [os.path.relpath(c, top) for c in task.cases],
                    ["data/sample/1", "data/secret/01-x", "data/secret/02-gen"],
                )
                self.assertEqual(
                    [(os.path.relpath(c, top), a) for c, a in task.outputs],
                    [("data/valid_output/tie", True), ("data/invalid_output/far", False)],
                )
                with open(os.path.join(top, "data", "invalid_output", "far.out"), "rb") as f:
                    self.assertEqual(f.read(), b"1 1\n")
                self.assertEqual(
                    [os.path.relpath(p, top) for p in task.invalid_inputs],
                    ["data/invalid_input/crlf.in", "data/invalid_input/no-input.in"],
                )
                self.assertEqual(
                    [os.path.relpath(p, top) for p in task.input_validators],
                    ["input_validators/t-input-validator.cpp"],
                )
                self.assertEqual(
                    [os.path.relpath(p, top) for p in task.output_validators],
                    ["output_validator/t-output-validator.cpp"] if custom else [],
                )
                self.assertEqual(
                    [(v, f, os.path.relpath(p, top)) for v, f, p in task.submissions],
                    [
                        ("AC", "ac.cpp", "submissions/accepted/ac.cpp"),
                        ("WA", "wa.cpp", "submissions/wrong_answer/wa.cpp"),
                        ("TLE", "slow.cpp", "submissions/time_limit_exceeded/slow.cpp"),
                    ],
                )
                self.assertEqual(sorted(task.visualizers), ["input", "output"])
                for kind in task.visualizers:
                    self.assertEqual(
                        sorted(os.listdir(task.visualizers[kind])),
                        ["README", "build", "o.cpp", "run", "v.cpp"],
                    )
                    self.assertTrue(os.access(os.path.join(task.visualizers[kind], "run"), os.X_OK))
                self.assertIn("statement/sample-1.png", folder.files(top))
                self.assertNotIn("solution/solution.en.tex", folder.files(top))

    def test_the_visualizers_build_each_core_the_registry_links_and_none_without(self):
        drawing = {
            "sources": ["/b/contest-draw.cpp", "/b/tool-support.cpp"],
            "cores": tasks.draw_cores(tasks.load()),
        }
        self.assertEqual(
            v2025.build_script(drawing).splitlines()[-2:],
            [
                "c++ -O2 -std=gnu++20 -DNO_MAIN -c -o nearest.o nearest.cpp",
                "c++ -O2 -std=gnu++20 -o contest-draw contest-draw.cpp tool-support.cpp nearest.o",
            ],
        )
        drawing["cores"] = []
        self.assertEqual(
            v2025.build_script(drawing),
            "#!/bin/sh\n# contest-draw from its one-file sources.\nset -e\n"
            "c++ -O2 -std=gnu++20 -o contest-draw contest-draw.cpp tool-support.cpp\n",
        )

    def test_generators_yaml_makes_every_case_again_and_names_each(self):
        top = v2025.write(self.problem(True), self.tmp.name)
        with open(os.path.join(top, "generators", "generators.yaml")) as f:
            text = f.read()
        self.assertIn("generators:\n  contest-gen:\n    - contest-gen.cpp\n", text)
        self.assertIn('      "02-gen": "contest-gen t --size 3"\n', text)
        self.assertIn('      "01-x":\n        copy: "cases/secret/01-x"\n', text)
        self.assertEqual(
            sorted(yaml.safe_load(text)["data"]),
            ["invalid_input", "invalid_output", "sample", "secret", "valid_output"],
        )
        self.assertIn("README.txt", os.listdir(os.path.join(top, "generators")))
        task = formats.read(top, v2025)
        # A name a loader would read as a number unquoted is the case's.
        self.assertIn("data/sample/1", [os.path.relpath(c, top) for c, _, _ in task.generated])
        work = os.path.join(self.tmp.name, "work")
        os.makedirs(work)
        self.assertEqual(check_reproduction.reproduction_problems(task, top, work), [])
        # A case whose bytes drift from its command, a copy that drifts, an
        # output for the validator whose .out drifts, and a case and an
        # input to be rejected that the file does not name.
        self.write_case(top, "secret/02-gen.in", b"t\n--size\n4\n")
        self.write_case(top, "secret/01-x.in", b"3\n")
        self.write_case(top, "invalid_output/far.out", b"2 2\n")
        self.write_case(top, "secret/03-new.in", b"4\n")
        self.write_case(top, "invalid_input/new.in", b"x\n")
        task = formats.read(top, v2025)
        self.assertEqual(
            check_reproduction.reproduction_problems(task, top, work),
            [
                "generators.yaml does not make data/secret/01-x.in again",
                "generators.yaml does not make data/secret/02-gen.in again",
                "generators.yaml does not make data/invalid_output/far.out again",
                "generators.yaml does not name data/secret/03-new",
                "generators.yaml does not name data/invalid_input/new",
            ],
        )

    def test_a_yaml_file_no_format_reads_is_one_line_of_the_check(self):
        top = v2025.write(self.problem(False), self.tmp.name)
        gens, settings = "generators/generators.yaml", "problem.yaml"
        text = {}
        for name in (gens, settings):
            with open(os.path.join(top, name)) as f:
                text[name] = f.read()
        problem_yaml = os.path.join(top, settings)
        for what, name, edited, line in [
            (
                "not YAML",
                gens,
                text[gens].replace("  sample:", "  sample: [the samples"),
                "t: generators/generators.yaml is not YAML: while parsing a flow sequence",
            ),
            (
                "a case of another kind",
                gens,
                text[gens].replace(
                    '        copy: "cases/secret/01-x"', '        generate: "contest-gen t"'
                ),
                "t: generators/generators.yaml: case secret/01-x is neither a command nor a copy, "
                "not what this reader reads",
            ),
            (
                "a case named by a number",
                gens,
                text[gens].replace('      "1":', "      1:"),
                "t: generators/generators.yaml: case sample/1 is neither a command nor a copy, "
                "not what this reader reads",
            ),
            (
                "not YAML",
                settings,
                text[settings] + "limits: [\n",
                "t: %s is not YAML: while parsing" % problem_yaml,
            ),
            ("not a map", settings, "- a\n", "t: %s is ['a'], not a map" % problem_yaml),
            (
                "limits not a map",
                settings,
                text[settings].replace("limits:\n", "limits: 3\nx:\n"),
                "t: limits is 3, not a map",
            ),
            (
                "a limit not a number",
                settings,
                text[settings].replace("memory: 1024", "memory: lots"),
                "t: memory is 'lots', not a number",
            ),
            (
                "an unknown version",
                settings,
                text[settings].replace("2025-09", "2023-07"),
                "t: no format recognises it",
            ),
        ]:
            with self.subTest(name=name, what=what):
                for other, original in text.items():
                    with open(os.path.join(top, other), "w") as f:
                        f.write(edited if other == name else original)
                package, why = package_check.read(top, formats.load())
                self.assertEqual((package, why[: len(line)]), (None, line))

    def write_case(self, top, name, data):
        with open(os.path.join(top, "data", name), "wb") as f:
            f.write(data)

    def test_the_legacy_package_is_read_by_the_legacy_reader(self):
        top = os.path.join(self.tmp.name, "l")
        os.makedirs(top)
        with open(os.path.join(top, "problem.yaml"), "w") as f:
            f.write("name: T\nvalidation: custom\n")
        self.assertIs(formats.recognise(top, formats.load()), legacy)


class Formats(unittest.TestCase):
    """A third format as a newcomer adds it: format/toy.py and its row in
    formats.FORMATS, nothing else; and formats that break the contract,
    each refused before anything is judged."""

    # A problem whose submissions build and run: the accepted one copies its
    # input, the wrong answer always writes "1", which only the secret case
    # catches; every input ends with a line feed.
    SOURCES = {
        "v.cpp": "#include <cstdio>\nint main() {\n  int c, last = 0;\n"
        "  while ((c = std::getchar()) != EOF) last = c;\n  return last == '\\n' ? 42 : 43;\n}\n",
        "ac.cpp": "#include <cstdio>\nint main() {\n"
        "  for (int c; (c = std::getchar()) != EOF;) std::putchar(c);\n}\n",
        "wa.cpp": "// Writes 1 whatever it reads. Its trap: the secret case 01-two.\n"
        '#include <cstdio>\nint main() { std::puts("1"); }\n',
    }

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        sources = write_sources(os.path.join(self.tmp.name, "src"), self.SOURCES)
        self.problem = dataclasses.replace(
            fixture(sources, False),
            samples=[("1", b"1\n", b"1\n")],
            secret=[("01-two", b"2\n", b"2\n")],
            generated={},
            invalid=[],
            outputs=[],
            submissions=[
                ("AC", "ac.cpp", sources["ac.cpp"]),
                ("WA", "wa.cpp", sources["wa.cpp"]),
            ],
        )
        self.out = os.path.join(self.tmp.name, "build")
        sys.path.insert(0, os.path.join(ROOT, "tests", "python", "format"))
        self.addCleanup(sys.path.remove, sys.path[0])
        real = formats.FORMATS
        self.addCleanup(setattr, formats, "FORMATS", real)

    def use(self, module):
        """FORMATS with a row for MODULE, a module's name or a module."""
        if not isinstance(module, str):
            sys.modules[module.__name__] = module
            self.addCleanup(sys.modules.pop, module.__name__, None)
            module = module.__name__
        formats.FORMATS = formats.FORMATS + [(module, "package-toy")]

    def test_a_third_format_is_one_module_and_one_row(self):
        self.use("toy")
        tops = package.write(self.problem, self.out, False, formats.load())
        self.assertEqual(
            [os.path.relpath(t, self.out) for t in tops],
            ["package/t", "package-2025-09/t", "package-toy/t"],
        )
        top = tops[-1]
        self.assertTrue(os.path.isfile(top + ".zip"))
        found, why = package_check.read(top, formats.load())
        self.assertEqual(why, None)
        self.assertIs(formats.recognise(top, formats.load()).read, sys.modules["toy"].read)
        problems, rows, limit, how = package_check.check(top, found, 2)
        self.assertEqual(problems, [])
        self.assertEqual(
            [(s.name, r.verdict, r.at) for s, r in rows],
            [("AC/ac.cpp", "AC", ""), ("WA/wa.cpp", "WA", "secret/01-two")],
        )
        self.assertEqual(
            (limit, how), (1, "the slowest accepted case, 0.00 s, times 5, rounded up")
        )

    def test_a_format_that_breaks_the_contract_fails_before_any_judging(self):
        toy = importlib.import_module("toy")

        def without_expected(top):
            given = toy.read(top)
            return formats.Package(
                **{
                    f.name: getattr(given, f.name)
                    for f in dataclasses.fields(formats.Package)
                    if f.name != "expected"
                }
            )

        cases = [
            # (what, the format's functions, the one line that refuses it)
            (
                "a field of the record left out",
                {"read": without_expected},
                "the format toy_broken gives no whole Package (formats.py): missing 1 required "
                "keyword-only argument: 'expected'",
            ),
            (
                "a dict for the record",
                {"read": lambda top: dataclasses.asdict(toy.read(top))},
                "the format toy_broken gives a dict, not a Package (formats.py)",
            ),
            (
                "its own packages not recognised",
                {"recognises": lambda top: False},
                "no format recognises it",
            ),
            (
                "a path out of the package",
                {
                    "read": lambda top: dataclasses.replace(
                        toy.read(top), input_validators=[os.path.join(top, "..", "v.cpp")]
                    )
                },
                "../v.cpp is out of the package",
            ),
            (
                "no read",
                {"read": None},
                "the format toy_broken has no read: a format's module has write, recognises, read",
            ),
        ]
        for what, functions, line in cases:
            with self.subTest(what):
                broken = types.ModuleType("toy_broken")
                broken.write, broken.recognises, broken.read = toy.write, toy.recognises, toy.read
                for name, f in functions.items():
                    setattr(broken, name, f)
                formats.FORMATS = [r for r in formats.FORMATS if r[1] != "package-toy"]
                self.use(broken)
                with self.assertRaises(ValueError) as e:
                    package.write(self.problem, self.out, False, formats.load())
                self.assertTrue(str(e.exception).endswith(line), str(e.exception))
        # The check, given a package of the format, says so and builds
        # nothing: the first line it prints for the package is the verdict.
        formats.FORMATS = [r for r in formats.FORMATS if r[1] != "package-toy"]
        self.use("toy")
        package.write(self.problem, self.out, False, formats.load())
        formats.FORMATS = [r for r in formats.FORMATS if r[1] != "package-toy"]
        broken = types.ModuleType("toy_broken")
        broken.write, broken.recognises, broken.read = toy.write, toy.recognises, without_expected
        self.use(broken)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            argv, sys.argv = sys.argv, ["package_check.py", os.path.join(self.out, "package-toy")]
            try:
                status = package_check.main()
            finally:
                sys.argv = argv
        self.assertEqual(status, 1)
        self.assertIn(
            "FAIL: t: the format toy_broken gives no whole Package (formats.py): missing 1 "
            "required keyword-only argument: 'expected'\n",
            printed.getvalue(),
        )
        self.assertFalse(os.path.exists(os.path.join(self.out, "package-toy-check")))


class Limit(unittest.TestCase):
    """The stated time limit held to the times the check measures."""

    def test_the_stated_limit_between_the_slowest_that_must_pass_and_the_fastest_that_must_not(
        self,
    ):
        task = record(expected=v2025.EXPECTED, time_multiplier=2.0, time_limit_to_tle=1.5)

        def row(folder, slowest):
            return (
                judging.Submission(folder.lower() + ".cpp", folder, ["b"]),
                judging.Run(folder, "", 0.0, 1, [], slowest, []),
            )

        self.assertEqual(
            check_judging.limit_problems(
                task, [row("AC", 1.0), row("WA", 0.9), row("RTE", 1.0), row("TLE", 3.0)], 2.0
            ),
            [],
        )
        # One that does not compile has no times to bound the limit by.
        compiled_not = (
            judging.Submission("ce.cpp", "TLE", None, "error"),
            judging.Run("CE", "", 0.0, 0, ["error"], 0.0, []),
        )
        self.assertEqual(check_judging.limit_problems(task, [compiled_not], 2.0), [])
        self.assertEqual(
            check_judging.limit_problems(
                task, [row("AC", 1.01), row("WA", 1.2), row("RTE", 0.1), row("TLE", 2.99)], 2.0
            ),
            [
                "ac.cpp: the time limit 2 s is below its slowest case, 1.01 s, times 2",
                "wa.cpp: the time limit 2 s is below its slowest case, 1.20 s, times 2",
                "tle.cpp: its slowest case, 2.99 s, is under the time limit 2 s times 1.5",
            ],
        )


class Layout(unittest.TestCase):
    def test_names_and_text_files_as_the_format_asks(self):
        good = {
            "problem.yaml": b"name: T\n",
            "data/secret/01-a_b.c.in": b"\r\x00\xff",
            "generators/cases/invalid_input/crlf.in": b"1\r\n",
            "statement/sample-1.png": b"\x89PNG\r\n",
            "input_visualizer/run": b"",
        }
        cases = [
            # (what, file, its bytes, the problem)
            (
                "a space in a name",
                "data/secret/a b.in",
                b"1\n",
                "data/secret/a b.in: the name a b.in is not one the format allows",
            ),
            (
                "a leading dot",
                "submissions/accepted/.x.cpp",
                b"\n",
                "submissions/accepted/.x.cpp: the name .x.cpp is not one the format allows",
            ),
            (
                "a leading dash",
                "-a/x.tex",
                b"\n",
                "-a/x.tex: the name -a is not one the format allows",
            ),
            (
                "a carriage return",
                "statement/problem.en.tex",
                b"a\r\n",
                "statement/problem.en.tex has a carriage return",
            ),
            (
                "no final newline",
                "generators/generators.yaml",
                b"a: b",
                "generators/generators.yaml does not end with a newline",
            ),
            (
                "a byte-order mark",
                "solution/solution.en.tex",
                b"\xef\xbb\xbfa\n",
                "solution/solution.en.tex starts with a byte-order mark",
            ),
            (
                "not UTF-8",
                "input_validators/v.cpp",
                b"\xff\n",
                "input_validators/v.cpp is not UTF-8",
            ),
            (
                "a file beside the cases that is none",
                "data/secret/notes.txt",
                b"a",
                "data/secret/notes.txt does not end with a newline",
            ),
        ]

        def package(top):
            """The package's cases, whose files hold any bytes."""
            copy = os.path.join(top, "generators/cases/invalid_input/crlf.in")
            return record(
                cases=[os.path.join(top, "data/secret/01-a_b.c")],
                generated=[(os.path.join(top, "data/invalid_input/crlf"), {".in": copy}, None)],
            )

        with tempfile.TemporaryDirectory() as tmp:
            top = os.path.join(tmp, "task2")
            for name, data in good.items():
                folder.put(os.path.join(top, name), data)
            self.assertEqual(check_layout.layout_problems(package(top), top), [])
            for what, name, data, problem_line in cases:
                with self.subTest(what):
                    folder.put(os.path.join(top, name), data)
                    self.assertEqual(
                        check_layout.layout_problems(package(top), top), [problem_line]
                    )
                    os.remove(os.path.join(top, name))
            renamed = os.path.join(tmp, "Task")
            os.rename(top, renamed)
            self.assertEqual(
                check_layout.layout_problems(package(renamed), renamed),
                ["the package's folder name Task is not lower-case letters and digits"],
            )


def png():
    """A PNG of one white pixel."""

    def chunk(kind, data):
        return (
            struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
        )

    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 0, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(b"\x00\xff"))
        + chunk(b"IEND", b"")
    )


class Render(unittest.TestCase):
    def test_a_statement_and_a_solution_render_as_a_judge_sets_them(self):
        cases = [
            # (what, the solution's body, the problem pdflatex's log shows)
            (
                "a figure of the statement's, a formula",
                b"\\problemname{}\n$n \\le 10^6$\n" b"\\includegraphics[scale=0.4]{fig.png}\n",
                None,
            ),
            ("an unknown command", b"\\nosuchcommand\n", "! Undefined control sequence."),
            ("a line into the margin", b"\\texttt{" + b"x" * 120 + b"}\n", "Overfull \\hbox"),
            ("a reference to nothing", b"See~\\ref{nothing}.\n", "LaTeX Warning: Reference"),
            ("a reference to a section", b"\\section{A}\\label{a}\nSee~\\ref{a}.\n", None),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            top = os.path.join(tmp, "t")
            folder.put(
                os.path.join(top, "statement", "problem.en.tex"),
                b"\\problemname{T}\n\\begin{Input}\nOne line.\n\\end{Input}\n",
            )
            folder.put(os.path.join(top, "statement", "fig.png"), png())
            folder.put(os.path.join(top, "data", "sample", "1.in"), b"1 2\n")
            folder.put(os.path.join(top, "data", "sample", "1.ans"), b"3\n")
            solution = os.path.join(top, "solution", "solution.en.tex")
            # The package named as make names it, from the folder above.
            here = os.getcwd()
            os.chdir(tmp)
            self.addCleanup(os.chdir, here)
            task = record(
                cases=["t/data/sample/1"],
                documents=[
                    ("statement", "t/statement/problem.en.tex"),
                    ("solution", "t/solution/solution.en.tex"),
                ],
            )
            for what, body, fault in cases:
                with self.subTest(what):
                    folder.put(solution, body)
                    work = tempfile.mkdtemp(dir=tmp)
                    found = check_rendering.render_problems(task, "t", work)
                    if fault is None:
                        self.assertEqual(found, [])
                    else:
                        self.assertEqual(len(found), 1, found)
                        self.assertTrue(
                            found[0].startswith(
                                "solution/solution.en.tex does not render: " + fault
                            ),
                            found,
                        )


class Tables(unittest.TestCase):
    def test_a_row_is_its_name_verdict_and_pieces_joined(self):
        rows = [
            # (the row's pieces, the input)
            (r'"1\n0 0\n"', b"1\n0 0\n"),
            (r'""', b""),
            (r'"\r\t\\\"\x00\x7f\xFF"', b'\r\t\\"\x00\x7f\xff'),
            (r'"2\n" "0 0\n"*3', b"2\n" + b"0 0\n" * 3),
            (r'"ab"*2 "c"', b"ababc"),
            (r'"a b"*0', b""),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "edges.txt")
            with open(path, "w") as f:
                f.write("# a comment\n\n")
                f.write("".join("r%d reject:%d %s\n" % (i, i, r) for i, (r, _) in enumerate(rows)))
                f.write('fine accept "1\\n"\n')
                f.write('said reject:no_line_feed "a" "b"\n')
            found = table.read(path)
            self.assertEqual(
                [(name, accept, words, b"".join(pieces)) for name, accept, words, pieces in found],
                [("r%d" % i, False, str(i), data) for i, (_, data) in enumerate(rows)]
                + [("fine", True, "", b"1\n"), ("said", False, "no line feed", b"ab")],
            )
            self.assertEqual(found[-1][3], [b"a", b"b"])
            # What judge_test reads: each row's head, its words, its bytes.
            self.assertEqual(
                table.expanded(found[-2:]), b"fine 1 1 2\n\n1\nsaid 0 2 1 1\nno line feed\nab"
            )

    def test_a_row_misspelt_is_refused_with_its_line(self):
        cases = [
            # (what, the row, the reason)
            ("no pieces", "a accept", "a row is a name, a verdict and its pieces"),
            (
                "another verdict",
                'a pass "x"',
                "the verdict pass is neither accept nor reject:WORDS",
            ),
            ("no words", 'a reject: "x"', "the verdict reject: is neither accept nor reject:WORDS"),
            ("an unquoted piece", "a accept x", "expected a quoted piece at column 1"),
            ("no closing quote", 'a accept "x', "a piece without its closing quote"),
            ("an unknown escape", r'a accept "\q"', "an unknown escape at column 2"),
            ("a short hex escape", r'a accept "\x4"', "an unknown escape at column 2"),
            (
                "a repeat without its count",
                'a accept "x"*',
                "a repeat without its count at column 4",
            ),
            ("two spaces", 'a accept "x"  "y"', "expected a space and a quoted piece at column 4"),
            (
                "text after a piece",
                'a accept "x"y',
                "expected a space and a quoted piece at column 4",
            ),
            (
                "a carriage return",
                'a accept "x"\r',
                "expected a space and a quoted piece at column 4",
            ),
            ("a name twice", 'b accept "x"', "the name b is used twice"),
        ]
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "t.txt")
            for what, line, why in cases:
                with self.subTest(what):
                    with open(path, "w", newline="") as f:
                        f.write('# rows\nb accept "y"\n%s\n' % line)
                    with self.assertRaises(ValueError) as e:
                        table.read(path)
                    self.assertEqual(str(e.exception), "%s:3: %s" % (path, why))


class Makers(unittest.TestCase):
    def test_pattern_word_is_the_shortest_of_at_least_n_letters_and_the_prefix_has_n(self):
        made = problem.makers({"name": "seqcount"})
        sizes = sorted({n for k in range(1, 18) for n in (2**k - 2, 2**k - 1, 2**k)} - {0})
        for n in sizes:
            with self.subTest(n=n):
                data, shown = made["pattern-word"](None, n)
                word = data[:-1]
                self.assertEqual((data[-1], shown), ("\n", len(word)))
                # The one a step shorter, of (len - 1) / 2 letters, is too short.
                self.assertTrue(len(word) >= n > (len(word) - 1) // 2, len(word))
                # Letter m (from 1) is the one numbered by m's trailing zero bits.
                self.assertEqual(
                    word,
                    "".join(
                        string.ascii_lowercase[(m & -m).bit_length() - 1]
                        for m in range(1, len(word) + 1)
                    ),
                )
                self.assertEqual(made["pattern-prefix"](None, n), (word[:n] + "\n", n))

    def test_each_task_has_the_makers_its_cases_name(self):
        for task in tasks.load():
            with self.subTest(task["name"]):
                made = problem.makers(task)
                named = {c["make"] for c in task["package"]["cases"] if "make" in c}
                self.assertEqual(named - set(made), set())
        self.assertEqual(problem.makers({"name": "no-such-task"}), {})


if __name__ == "__main__":
    unittest.main()
