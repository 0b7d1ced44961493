#!/usr/bin/env python3
"""bundle.py: one-file sources for judges, which compile a single file with
their own flags and no include path.

    bundle.py OUT_DIR NAME=SOURCE...

writes OUT_DIR/NAME.cpp for each pair: SOURCE with every project header it
reaches inlined in place, each one once (where it is first included), its
`#pragma once` dropped. A project header is an `#include "..."`, resolved
against the project root as the build resolves it; system headers
(`#include <...>`) stay, each kept where it first appears. Comments stay, so
a reader of the submitted file still sees why the code does what it does.
NDEBUG is defined first, so that the bundle is the release build's program
with its assertions compiled out.
Exits non-zero with a one-line reason when a header cannot be found.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOCAL = re.compile(r'\s*#\s*include\s*"([^"]+)"')
SYSTEM = re.compile(r'\s*#\s*include\s*<([^>]+)>\s*$')
ONCE = re.compile(r'\s*#\s*pragma\s+once\s*$')


def inline(path, seen, system, out):
    """Appends the lines of `path` to `out`, its project headers inlined."""
    with open(os.path.join(ROOT, path), encoding="utf-8") as f:
        lines = f.read().splitlines()
    for line in lines:
        if ONCE.match(line):
            continue
        local = LOCAL.match(line)
        if local:
            header = local.group(1)
            if not os.path.isfile(os.path.join(ROOT, header)):
                sys.exit("bundle.py: %s includes \"%s\", which is not in the project" %
                         (path, header))
            if header not in seen:
                seen.add(header)
                out.append("// ---- %s ----" % header)
                inline(header, seen, system, out)
                out.append("// ---- end of %s ----" % header)
            continue
        included = SYSTEM.match(line)
        if included:
            if included.group(1) in system:
                continue
            system.add(included.group(1))
        out.append(line)


def bundle(name, source):
    out = ["// %s: one file made by tools/bundle.py from %s and the project headers it" %
           (name, source),
           "// includes; change those, not this file.",
           "// The release build's program: its internal assertions are compiled out",
           "// here as there, since a judge compiles without -DNDEBUG.",
           "#ifndef NDEBUG",
           "#define NDEBUG",
           "#endif"]
    inline(source, {source}, set(), out)
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) < 3 or any("=" not in a for a in argv[2:]):
        sys.exit("usage: bundle.py OUT_DIR NAME=SOURCE...")
    os.makedirs(argv[1], exist_ok=True)
    for pair in argv[2:]:
        name, source = pair.split("=", 1)
        text = bundle(name, source)
        with open(os.path.join(argv[1], name + ".cpp"), "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main(sys.argv)
