#!/usr/bin/env python3
"""new-task.py: a new task's skeleton, and every task held to its parts.

    new-task.py [--root DIR] NAME
    new-task.py [--root DIR] --check

NAME writes the skeleton of the task NAME into the tree (this project's, or
DIR): its entry at the end of tasks.json, from new-task/entry.json.in, and
each template of new-task/files/ at its own path there, @NAME@ being NAME and
without its .in. In them @NAME@ is NAME, @TITLE@ NAME capitalised and @UUID@
a fresh one. The skeleton's task sums numbers: it builds, passes every test
and makes its package as written, and each file's opening comment says what
to put there instead; the C++ and Python written are formatted by
clang-format and black, where they are found. NAME must be lower-case
letters, and neither name a task, file or folder there already or one git
ignores (build) nor give the build a name it has (a target, a test file, a
namespace, a name of the system's headers): a refusal is one line and
status 2, nothing written.

--check holds every task of tasks.json to the parts new-task/parts.txt lists
(but those marked "?"), with one line naming the task and the file for each
that it lacks, and the skeleton to the list: each template one of its parts,
each part one that a template writes. Status 0, or 1 after the lines.
"""

import argparse
import fnmatch
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import uuid

import cli
import tasks

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "new-task")
FILES = os.path.join(HERE, "files")
# The targets tests/CMakeLists.txt and its kin make of a task's name.
TARGETS = ("", "-slow", "-core", "-slow-core", "-tools", "-input-validator", "-literal-core")


def parts():
    """The lines of parts.txt: (path with @NAME@, required, what it holds)."""
    found = []
    with open(os.path.join(HERE, "parts.txt"), encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            path, what = line.split(None, 1)
            found.append((path.lstrip("?"), not path.startswith("?"), what.strip()))
    return found


def templates():
    """Each template of files/ and its part's path, with @NAME@."""
    found = []
    for top, dirs, names in os.walk(FILES):
        dirs.sort()
        for name in sorted(names):
            path = os.path.join(top, name)
            found.append((path, os.path.relpath(path, FILES).removesuffix(".in")))
    return found


def skeleton_faults():
    """How the templates and parts.txt fail each other, one line each."""
    listed, made = parts(), templates()
    faults = []
    for path, part in made:
        shown = os.path.relpath(path, HERE)
        if not path.endswith(".in"):
            faults.append("the template %s does not end in .in" % shown)
        elif not any(fnmatch.fnmatchcase(part, p) for p, _, _ in listed):
            faults.append("the template %s is no part of parts.txt" % shown)
    for pattern, _, _ in listed:
        if not any(fnmatch.fnmatchcase(part, pattern) for _, part in made):
            faults.append("parts.txt's %s has no template in new-task/files/" % pattern)
    return faults


def check(root):
    """--check: the skeleton's faults, then each part a task lacks."""
    faults = skeleton_faults()
    for task in tasks.load(root):
        for pattern, required, what in parts():
            path = pattern.replace("@NAME@", task["name"])
            if required and not glob.glob(os.path.join(root, path)):
                faults.append("%s has no %s: %s" % (task["name"], path, what))
    for fault in faults:
        print("new-task.py: %s" % fault)
    if faults:
        return 1
    print("new-task.py: every task of tasks.json has the %d parts a task needs" % len(parts()))
    return 0


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def walk(root, ends):
    """The files of ROOT whose names end in ENDS, but under build/ and the
    hidden folders."""
    for top, dirs, names in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and d != "build")
        yield from (os.path.join(top, n) for n in sorted(names) if n.endswith(ends))


def refusal(root, name, registry):
    """Why NAME cannot be a new task of ROOT, or None."""
    if not re.fullmatch(r"[a-z]+", name):
        return "'%s' is not a task's name: lower-case letters a to z only" % name
    if name in (t["name"] for t in registry):
        return "the task %s exists: tasks.json names it" % name
    why = "%s cannot be a new task's name: " % name
    for path in [name] + [part.replace("@NAME@", name) for _, part in templates()]:
        if os.path.lexists(os.path.join(root, path)):
            return why + "%s exists" % path
    ignore = os.path.join(root, ".gitignore")
    if os.path.isfile(ignore) and name in (
        line.strip().strip("/") for line in read(ignore).splitlines()
    ):
        return why + ".gitignore leaves %s out" % name
    # tests/CMakeLists.txt takes tests/TASK*_test.cpp as a task's tests.
    taken = sorted(glob.glob(os.path.join(root, "tests", name + "*_test.cpp")))
    if taken:
        return why + "tests/%s*_test.cpp would take tests/%s" % (name, os.path.basename(taken[0]))
    for task in registry:
        if name.startswith(task["name"]):
            return why + "tests/%s*_test.cpp would take tests/%s_test.cpp" % (task["name"], name)
    targets = {name + suffix for suffix in TARGETS}
    for path in walk(root, ("CMakeLists.txt", ".cmake")):
        for target in re.findall(
            r"add_(?:executable|library|custom_target)\(([\w.+-]+)", read(path)
        ):
            if target in targets:
                return why + "%s builds a target %s" % (os.path.relpath(path, root), target)
    sources = list(walk(root, (".h", ".cpp")))
    for path in sources:
        if re.search(r"^namespace %s \{" % name, read(path), re.M):
            return why + "%s has a namespace %s" % (os.path.relpath(path, root), name)
    return probe(sources, name, why)


def probe(sources, name, why):
    """Why a namespace NAME does not compile beside every system header that
    SOURCES include (NAME a keyword, a macro, a function of the C library),
    in the judges' dialect, whose GNU extensions define lower-case macros
    (linux, unix); None, or None too where no compiler is found."""
    compiler = shutil.which("g++")  # the presets' compiler
    if not compiler:
        return None
    headers = sorted({h for p in sources for h in re.findall(r"^#include <(\S+)>", read(p), re.M)})
    text = "".join("#if __has_include(<%s>)\n#include <%s>\n#endif\n" % (h, h) for h in headers)
    text += "namespace %s {\nint probe;\n}\nint main() { return %s::probe; }\n" % (name, name)
    r = subprocess.run(
        [compiler, "-std=gnu++23", "-fsyntax-only", "-x", "c++", "-"],
        input=text,
        capture_output=True,
        text=True,
    )
    if r.returncode == 0:
        return None
    errors = [line.split("error: ", 1)[1] for line in r.stderr.splitlines() if "error: " in line]
    return why + "a namespace %s does not compile beside the system's headers (%s)" % (
        name,
        errors[0] if errors else "%s status %d" % (compiler, r.returncode),
    )


def fill(text, values, where):
    for key, value in values.items():
        text = text.replace(key, value)
    left = re.search(r"@[A-Z_]+@", text)
    if left:
        sys.exit("new-task.py: %s: no value for %s" % (where, left.group(0)))
    return text


def entry(root, values, name):
    """tasks.json's text with the new entry at the end of its tasks."""
    path = os.path.join(HERE, "entry.json.in")
    added = fill(read(path), values, path).rstrip("\n")
    text = read(os.path.join(root, "tasks.json"))
    end = text.rstrip().rfind("]")
    last = text.rfind("}", 0, end)
    if end < 0 or last < 0:
        sys.exit("new-task.py: tasks.json does not end with its list of tasks")
    text = text[: last + 1] + ",\n" + added + text[last + 1 :]
    # The entry is the registry's last, and the registry JSON.
    if json.loads(text)["tasks"][-1]["name"] != name:
        sys.exit("new-task.py: tasks.json's list of tasks is not where its end is")
    return text


def write(root, name):
    registry = tasks.load(root)
    why = refusal(root, name, registry)
    if why:
        print("new-task.py: %s" % why, file=sys.stderr)
        return 2
    values = {"@NAME@": name, "@TITLE@": name.capitalize(), "@UUID@": str(uuid.uuid4())}
    made = [
        (part.replace("@NAME@", name), fill(read(path), values, path)) for path, part in templates()
    ]
    registry_text = entry(root, values, name)
    for part, text in made:
        target = os.path.join(root, part)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="") as f:
            f.write(text)
    with open(os.path.join(root, "tasks.json"), "w", encoding="utf-8", newline="") as f:
        f.write(registry_text)
    written = [os.path.join(root, part) for part, _ in made]
    formatters = (("clang-format", ["-i"], (".h", ".cpp")), ("black", ["-q"], (".py",)))
    for tool, flags, ends in formatters:
        files = [w for w in written if w.endswith(ends)]
        if files and shutil.which(tool):
            r = subprocess.run([tool] + flags + files, cwd=root, capture_output=True, text=True)
            if r.returncode != 0:
                print("new-task.py: %s failed: %s" % (tool, r.stderr.strip()), file=sys.stderr)
                return 1
    print("new-task.py: %s's entry at the end of tasks.json, and its %d files:" % (name, len(made)))
    listed = [(p.replace("@NAME@", name), w.replace("@NAME@", name)) for p, _, w in parts()]
    width = max(len(part) for part, _ in made)
    for part, _ in made:
        what = next(w for p, w in listed if fnmatch.fnmatchcase(part, p))
        print("  %-*s  %s" % (width, part, what))
    print("Each file's opening comment says what to put there; CONTRIBUTING.md, 'Adding a task'.")
    return 0


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--root", default=tasks.ROOT, help="the project's tree (default: this one)")
    what = p.add_mutually_exclusive_group(required=True)
    what.add_argument("name", nargs="?", metavar="NAME", help="the new task's name")
    what.add_argument("--check", action="store_true", help="hold every task to its parts")
    args = p.parse_args()
    return check(args.root) if args.check else write(args.root, args.name)


if __name__ == "__main__":
    cli.run(main)
