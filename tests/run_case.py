"""run_case.py FILE NAME: runs the command-line case NAME of the case file FILE
(tests/cases/*.cases; CONTRIBUTING.md, "Command-line cases", gives the format)
under sh in a fresh folder, removed afterwards, and checks its exit status,
standard output and standard error. On a failure it says what differed and
prints the command and the first 2000 bytes of each stream; a status equal to
the case's skip= attribute is passed on as it is, with both streams.
"""

import os
import re
import subprocess
import sys
import tempfile

DEFAULTS = {"status": "0", "out": "-", "err": "-"}


def fail(where, why):
    sys.exit(f"{where}: {why}")


def read_cases(path):
    """Every case of the file at PATH by its name, as written (with @TASK@ or
    @PROGRAM@): its attributes, command, status, out, err and where (the file
    and line of its case line)."""
    cases = {}
    case = None
    in_command = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            where = f"{path}:{number}"
            # Trailing blanks are no part of a line: an editor would lose them.
            line = line.rstrip(" \t\r\n")
            if in_command and (line == ">" or line.startswith("> ")):
                case["command"] += "\n" + line[2:]
                continue
            in_command = False
            if not line or line.startswith("#"):
                continue
            key, _, value = line.partition(" ")
            if key == "case":
                name, *attributes = value.split()
                if name in cases:
                    fail(where, f"case {name} is written twice")
                case = cases[name] = dict(DEFAULTS, attributes=attributes, where=where)
            elif case is None:
                fail(where, "a field before the first case line")
            elif key == "$":
                if "command" in case:
                    fail(where, "a second command ('$' line) in one case")
                case["command"] = value
                in_command = True
            elif key == "status" and not value.isdigit():
                fail(where, f"status {value!r} is not a number")
            elif key in DEFAULTS:
                case[key] = value
            else:
                fail(where, f"unknown line {line!r}")
    for name, case in cases.items():
        if "command" not in case:
            fail(case["where"], f"case {name} has no command")
    return cases


def pattern(text):
    """TEXT with each @NAME@ replaced by the environment's NAME, matched literally."""

    def value(m):
        if m.group(1) not in os.environ:
            sys.exit(f"no {m.group(1)} in the environment for {text}")
        return re.sub(r"([.^$*+?()\[\]{}|\\])", r"\\\1", os.environ[m.group(1)])

    return re.sub(r"@([A-Z_]+)@", value, text)


def matches(want, data):
    """'*' matches anything, '-' no bytes at all, anything else a regular
    expression found in some line."""
    if want == "*":
        return True
    if want == "-":
        return not data
    lines = data.split(b"\n")
    if lines[-1] == b"":
        lines.pop()
    found = re.compile(want.encode())
    return any(found.search(line) for line in lines)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: run_case.py FILE NAME")
    path, name = sys.argv[1:]
    cases = read_cases(path)
    if name not in cases:
        sys.exit(f"{path}: no case {name}")
    case = cases[name]
    skip = [a[len("skip=") :] for a in case["attributes"] if a.startswith("skip=")]
    # Files, not pipes: a command may look at what its streams are.
    with (
        tempfile.TemporaryDirectory() as run,
        tempfile.TemporaryFile() as out,
        tempfile.TemporaryFile() as err,
    ):
        done = subprocess.run(["sh", "-c", case["command"]], cwd=run, stdout=out, stderr=err)
        streams = {}
        for stream, f in (("out", out), ("err", err)):
            f.seek(0)
            streams[stream] = f.read()
    status = done.returncode if done.returncode >= 0 else 128 - done.returncode
    if skip and status == int(skip[0]):
        sys.stdout.buffer.write(streams["out"] + streams["err"])
        sys.exit(status)
    failed = False
    if status != int(case["status"]):
        print(f"exit status {status}, want {case['status']}")
        failed = True
    for stream, data in streams.items():
        want = pattern(case[stream])
        if not matches(want, data):
            print(f"std{stream} not empty" if want == "-" else f"std{stream} does not match {want}")
            failed = True
    if failed:
        print(f"case {name} at {case['where']}")
        print(f"command: {case['command']}")
        for stream, data in streams.items():
            sys.stdout.flush()
            print(f"--- std{stream}")
            sys.stdout.flush()
            sys.stdout.buffer.write(data[:2000])
        sys.exit(1)


if __name__ == "__main__":
    main()
