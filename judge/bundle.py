#!/usr/bin/env python3
"""bundle.py: one-file sources for judges, which compile a single file with
their own flags and no include path.

    bundle.py [--root DIR] [--include DIR]... [--cache FILE] OUT_DIR NAME=SOURCE...

writes OUT_DIR/NAME.cpp for each pair: SOURCE with every project header it
reaches inlined in place, each one once (where it is first included), its
`#pragma once` dropped. A project header is an `#include "..."`, resolved as
the build resolves it: beside the including file, then in the project root
(or DIR), then in each --include folder in turn (a build's generated
headers, such as the tools' task list). System headers (`#include <...>`)
stay wherever they appear; a
repeat is dropped only after the same header was included outside every
conditional block, where it already holds for the rest of the file.
Comments stay, so a reader of the submitted file still sees why the code
does what it does. PRELUDE comes first, so that the bundle is the release
build's program under a judge's flags: NDEBUG defined, the assertions
compiled out, and the hot paths optimised as the release build's -O3 does.

The sources are read as the preprocessor reads them: directives are found
by a lexer that knows line splices, comments, and string, character and raw
string literals, so an include in a comment or a string is text. A project
include under a conditional block, a computed include or a header without
`#pragma once` cannot be inlined once and exactly: each is refused. Every
failure is one line and status 1; a bad command line is usage and status 2.

With --cache, FILE keeps each bundle with what it was made from (this
tool's source, its arguments, every file read and every place an include
was looked for in vain), and a bundle none of which changed is taken from
there, not made again.
"""

import argparse
import hashlib
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OPENS = ("if", "ifdef", "ifndef")
ENCODINGS = ("L", "u", "U", "u8")
SPACE = " \t\v\f\r"
RAW_DELIMITER_MOST = 16


def fail(why):
    sys.exit("bundle.py: " + why)


def splice(text):
    """The text with its line splices removed, the offset in `text` of each
    of its characters (and of its end), and for each offset in `text` the
    place in the spliced text it falls on."""
    kept, at, back = [], [], []
    i = 0
    while i < len(text):
        if text.startswith("\\\n", i):
            back += [len(kept)] * 2
            i += 2
            continue
        back.append(len(kept))
        kept.append(text[i])
        at.append(i)
        i += 1
    at.append(len(text))
    back.append(len(kept))
    return "".join(kept), at, back


class Source:
    """One file's text, spliced, with the maps between the two."""

    def __init__(self, name, text):
        self.name, self.text = name, text
        self.s, self.at, self.back = splice(text)

    def line(self, i):
        """The physical line of place i in the spliced text."""
        return self.text.count("\n", 0, self.at[i]) + 1

    def line_start(self, i):
        """The offset in the file of place i, a line's start in the spliced
        text: just past the line feed before it, so that a splice that opens
        the line stays with the line."""
        return self.at[i - 1] + 1 if i > 0 else 0

    def where(self, i):
        return "%s:%d" % (self.name, self.line(i))


def skip_space(src, i):
    """The place after the spaces and comments from i, a line feed excluded
    (a block comment's own line feeds are part of it)."""
    s = src.s
    while i < len(s):
        if s[i] in SPACE:
            i += 1
        elif s.startswith("//", i):
            end = s.find("\n", i)
            i = len(s) if end < 0 else end
        elif s.startswith("/*", i):
            end = s.find("*/", i + 2)
            if end < 0:
                fail("%s: a comment that never ends" % src.where(i))
            i = end + 2
        else:
            break
    return i


def quoted(src, i, quote):
    """The end of the literal whose opening quote is at i. One that meets
    the line's end unclosed runs to it, as gcc and clang lex it: the
    apostrophe of a "don't" in a skipped block hides a comment opener after
    it on its line."""
    s = src.s
    j = i + 1
    while j < len(s) and s[j] != "\n":
        if s[j] == "\\":
            j += 2
        elif s[j] == quote:
            return j + 1
        else:
            j += 1
    return min(j, len(s))


def raw(src, i):
    """The end of the raw string whose quote is at i. Its characters are
    the file's own: a line splice inside a raw string is kept."""
    text = src.text
    o = src.at[i] + 1
    open_paren = text.find("(", o, o + RAW_DELIMITER_MOST + 1)
    delimiter = text[o:open_paren] if open_paren >= 0 else None
    if delimiter is None or any(c in delimiter for c in ' ()\\\t\v\f\n"'):
        fail("%s: a raw string without a delimiter" % src.where(i))
    close = text.find(")" + delimiter + '"', open_paren + 1)
    if close < 0:
        fail("%s: a raw string that never ends" % src.where(i))
    return src.back[close + len(delimiter) + 2]


def word_char(c):
    return c.isalnum() or c in "_$" or ord(c) >= 0x80


def token(src, i):
    """(kind, end) of the token at i, which is not a space, a comment or a
    line feed: a literal, a number, a word or a single character."""
    s = src.s
    c = s[i]
    if c in "\"'":
        return "literal", quoted(src, i, c)
    if c.isdigit() or (c == "." and i + 1 < len(s) and s[i + 1].isdigit()):
        # A preprocessing number, digit separators and exponent signs included.
        j = i + 1
        while j < len(s):
            if s[j] in "eEpP" and j + 1 < len(s) and s[j + 1] in "+-":
                j += 2
            elif s[j] == "'" and j + 1 < len(s) and word_char(s[j + 1]):
                j += 2
            elif word_char(s[j]) or s[j] == ".":
                j += 1
            else:
                break
        return "number", j
    if word_char(c):
        j = i + 1
        while j < len(s) and word_char(s[j]):
            j += 1
        prefix, quote = s[i:j], s[j] if j < len(s) else ""
        if quote == '"' and prefix.endswith("R") and prefix[:-1] in ENCODINGS + ("",):
            return "literal", raw(src, j)
        if quote in ('"', "'") and prefix in ENCODINGS:
            return "literal", quoted(src, j, quote)
        return "word", j
    return "punct", i + 1


class Directive:
    """A directive: its name, the tokens after it, the header an include
    names (kind '"' or '<', and the name), and where it lies in the spliced
    text: its logical line from the line's start to past its line feed, and
    its '#'."""

    def __init__(self, start, hash_at):
        self.start, self.hash_at, self.end = start, hash_at, 0
        self.name, self.words, self.header = "", [], None


def directive(src, line_start, hash_at):
    """The directive whose '#' (or '%:') is at hash_at."""
    s = src.s
    d = Directive(line_start, hash_at)
    i = skip_space(src, hash_at + (2 if s[hash_at] == "%" else 1))
    if i < len(s) and s[i] != "\n":
        kind, end = token(src, i)
        d.name = s[i:end] if kind == "word" else ""
        i = end
    if d.name == "include":
        i = skip_space(src, i)
        close = {"<": ">", '"': '"'}.get(s[i] if i < len(s) else "")
        end = s.find(close, i + 1) if close else -1
        if end < 0 or "\n" in s[i:end]:
            fail("%s: an include that names no header as written" % src.where(hash_at))
        d.header = (s[i], s[i + 1 : end])
        i = end + 1
    while True:
        i = skip_space(src, i)
        if i >= len(s) or s[i] == "\n":
            break
        end = token(src, i)[1]
        d.words.append(s[i:end])
        i = end
    d.end = min(i + 1, len(s))
    return d


def directives(src):
    """Every directive of the file, in order."""
    s, found = src.s, []
    i, line_start, first = 0, 0, True
    while i < len(s):
        c = s[i]
        if c == "\n":
            i += 1
            line_start, first = i, True
        elif c in SPACE or s.startswith("//", i) or s.startswith("/*", i):
            i = skip_space(src, i)
        elif first and (c == "#" or s.startswith("%:", i)):
            d = directive(src, line_start, i)
            found.append(d)
            i = line_start = d.end
        else:
            first = False
            i = token(src, i)[1]
    return found


def read(root, path):
    try:
        with open(os.path.join(root, path), encoding="utf-8") as f:
            return f.read()
    except UnicodeDecodeError as e:
        fail("cannot read %s: not UTF-8 (byte %d)" % (path, e.start))
    except OSError as e:
        fail("cannot read %s: %s" % (path, e.strerror))


def resolve(root, includer, header, includes, used):
    """The project path of a quoted include, found as the compiler finds it;
    one under an --include folder is named from the root too. Each place
    looked in and not found is put in `used` with None."""
    for base in (os.path.dirname(includer), "", *includes):
        path = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(os.path.join(root, path)):
            return path
        used.setdefault(path, None)
    return None


def inline(root, includes, path, seen, system, out, header, used):
    """Appends the text of `path` to `out`, its project headers inlined.
    `seen` holds the project files inlined so far, `system` the system
    headers included outside every conditional block; `used` takes the
    digest of each file read, by its path."""
    text = read(root, path)
    used[path] = digest(text)
    src = Source(path, text)
    depth, once, pos = 0, False, 0
    for d in directives(src):
        start, end = src.line_start(d.start), src.line_start(d.end)
        out.append(text[pos:start])
        pos = end
        kept = text[start:end]
        if d.name in OPENS:
            depth += 1
        elif d.name == "endif":
            depth -= 1
            if depth < 0:
                fail("%s: #endif without #if" % src.where(d.hash_at))
        elif d.name == "pragma" and d.words == ["once"] and header and depth == 0:
            once = True
            kept = ""
        elif d.header and d.header[0] == '"':
            found = resolve(root, path, d.header[1], includes, used)
            if found is None:
                fail(
                    '%s: includes "%s", which is not in the project'
                    % (src.where(d.hash_at), d.header[1])
                )
            if depth > 0:
                fail(
                    '%s: includes "%s" under a conditional block, which cannot be inlined once'
                    % (src.where(d.hash_at), d.header[1])
                )
            kept = ""
            if found not in seen:
                seen.add(found)
                out.append("// ---- %s ----\n" % found)
                inline(root, includes, found, seen, system, out, True, used)
                out.append("// ---- end of %s ----\n" % found)
        elif d.header:
            if d.header[1] in system:
                kept = ""
            elif depth == 0:
                system.add(d.header[1])
        out.append(kept)
    out.append(text[pos:])
    if not text.endswith("\n"):
        out.append("\n")
    if depth > 0:
        fail("%s: an #if without its #endif" % path)
    if header and not once:
        fail("%s has no #pragma once, so it cannot be inlined once" % path)


# What every bundle opens with, so that a judge's compile line builds the
# release build's program: its internal assertions compiled out, as a judge
# compiles without -DNDEBUG; and its hot paths as the release build's -O3
# compiles them, where a judge's -O2 leaves calls in the descents (1.04 to
# 1.14 of the release build's time; bench/README.md): for GCC (MinGW
# included) by its optimize pragma, and for clang, which has none, by forcing
# the functions marked COMMON_INLINE (common/predict.h, empty outside the
# bundles) inline.
PRELUDE = (
    "#ifndef NDEBUG\n"
    "#define NDEBUG\n"
    "#endif\n"
    "#if defined(__GNUC__) && !defined(__clang__)\n"
    '#pragma GCC optimize("O3")\n'
    "#endif\n"
    "#if defined(__clang__) && !defined(COMMON_INLINE)\n"
    "#define COMMON_INLINE __attribute__((always_inline))\n"
    "#endif\n"
)


def digest(text):
    return hashlib.sha256(text.encode()).hexdigest()


def bundle(root, name, source, includes=(), used=None):
    """The bundle NAME of SOURCE; USED (a dict) takes what it was made from:
    each file read by its path, with its digest, and each place an include
    was looked for and not found, with None."""
    used = {} if used is None else used
    out = [
        "// %s: one file made by judge/bundle.py from %s and the project headers it\n"
        % (name, source),
        "// includes; change those, not this file. It opens with what makes a judge's\n",
        "// compile line build the release build's program (judge/bundle.py's PRELUDE).\n",
        PRELUDE,
    ]
    source = os.path.normpath(source)
    inline(
        root,
        [os.path.relpath(os.path.abspath(d), root) for d in includes],
        source,
        {source},
        set(),
        out,
        False,
        used,
    )
    return "".join(out)


def unchanged(root, used):
    """Whether every file a bundle was made from (bundle's USED) has the
    same bytes, and every place looked in and not found still holds none."""
    for path, was in used.items():
        if os.path.isfile(os.path.join(root, path)) != (was is not None):
            return False
        if was is not None and digest(read(root, path)) != was:
            return False
    return True


def made(root, name, source, includes, kept):
    """The bundle, from KEPT (the --cache file's record by name) where its
    making is the same (this tool's source, the root, the folders and the
    source) and nothing it was made from changed; KEPT takes the new one."""
    with open(os.path.abspath(__file__), "rb") as f:
        key = [hashlib.sha256(f.read()).hexdigest(), os.path.abspath(root), includes, source]
    entry = kept.get(name)
    if entry and entry["key"] == key and unchanged(root, entry["used"]):
        return entry["text"]
    used = {}
    text = bundle(root, name, source, includes, used)
    kept[name] = {"key": key, "used": used, "text": text}
    return text


def pair(text):
    name, _, source = text.partition("=")
    if not name or not source or "/" in name:
        raise argparse.ArgumentTypeError("'%s' is not NAME=SOURCE" % text)
    return name, source


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("out", metavar="OUT_DIR", help="the folder the bundles go to")
    p.add_argument(
        "pairs",
        metavar="NAME=SOURCE",
        nargs="+",
        type=pair,
        help="writes OUT_DIR/NAME.cpp from SOURCE, a path in the project",
    )
    p.add_argument("--root", default=ROOT, help="the project root (default: this tool's)")
    p.add_argument(
        "--include",
        action="append",
        default=[],
        metavar="DIR",
        help="a folder of generated headers, searched after the root",
    )
    p.add_argument(
        "--cache",
        metavar="FILE",
        help="what each bundle was made from, kept so that one whose sources did not change"
        " is not made again",
    )
    args = p.parse_args()
    kept = {}
    if args.cache and os.path.isfile(args.cache):
        with open(args.cache, encoding="utf-8") as f:
            kept = json.load(f)
    texts = [
        (name, made(args.root, name, source, args.include, kept)) for name, source in args.pairs
    ]
    try:
        os.makedirs(args.out, exist_ok=True)
        for name, text in texts:
            with open(os.path.join(args.out, name + ".cpp"), "w", encoding="utf-8") as f:
                f.write(text)
        if args.cache:
            with open(args.cache + ".part", "w", encoding="utf-8") as f:
                json.dump({name: kept[name] for name, _ in args.pairs}, f)
            os.replace(args.cache + ".part", args.cache)
    except OSError as e:
        fail("cannot write %s: %s" % (e.filename or args.out, e.strerror))


if __name__ == "__main__":
    main()
