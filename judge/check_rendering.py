"""check_rendering.py: the package check's setting of every statement and
solution (package_check.py), by pdflatex, as a judge sets them.
"""

import os
import re
import subprocess


# The document a statement or a solution is set in: the format gives only
# its body, and a judge wraps it in a class of its own that provides these
# commands (the samples follow the statement, as a judge appends them). The
# margins are the statement class's (1 in), which a figure's width is held
# to.
DOCUMENT = r"""\documentclass[a4paper,10pt]{article}
\usepackage[utf8]{inputenc}
\usepackage[margin=1in]{geometry}
\usepackage{amsmath,amssymb,graphicx,url,verbatim}
\graphicspath{%(folders)s}
\newcommand{\problemname}[1]{\section*{#1}}
\newenvironment{Input}{\section*{Input}}{}
\newenvironment{Output}{\section*{Output}}{}
\newcommand{\illustration}[3]{\begin{center}\includegraphics[width=#1\textwidth]{#2}\\#3\end{center}}
\newcommand{\nextsample}{}
\newcommand{\remainingsamples}{}
\begin{document}
\input{%(body)s}
%(samples)s\end{document}
"""
# What pdflatex's log shows of a document that does not render as written:
# an error, a glyph the font lacks, a line into the margin, a reference to
# nothing.
RENDER_FAULT = re.compile(
    r"^(?:!|Missing character|Overfull \\hbox|LaTeX Warning: (?:Reference|Citation)).*$", re.M
)


SAMPLE = "\\section*{Sample %d}\n\\verbatiminput{%s.in}\n\\verbatiminput{%s.ans}\n"


def render_problems(package, top, work):
    """How the package's statements and solutions fail to render: each set
    by pdflatex in DOCUMENT, its images found where the format says (its own
    folder, then statement/), the samples after a statement."""
    problems = []
    # pdflatex runs in a folder of its own, so every path it reads is absolute.
    samples = [
        os.path.abspath(c)
        for c in package.cases
        if os.path.basename(os.path.dirname(c)) == "sample"
    ]
    for kind, path in package.documents:
        path = os.path.abspath(path)
        where = os.path.join(work, "render-" + os.path.basename(path)[:-4])
        os.makedirs(where, exist_ok=True)
        folders = [os.path.dirname(path), os.path.join(os.path.abspath(top), "statement")]
        text = DOCUMENT % {
            "folders": "".join("{%s/}" % f for f in folders if os.path.isdir(f)),
            "body": path,
            "samples": "".join(SAMPLE % (k, c, c) for k, c in enumerate(samples, 1))
            if kind == "statement"
            else "",
        }
        with open(os.path.join(where, "document.tex"), "w", encoding="utf-8") as f:
            f.write(text)
        # Twice, as a document is set: a reference is known on the second pass.
        for _ in range(2):
            r = subprocess.run(
                ["pdflatex", "-interaction=nonstopmode", "-halt-on-error", "document.tex"],
                cwd=where,
                capture_output=True,
                text=True,
                errors="replace",
            )
            if r.returncode != 0:
                break
        log = ""
        if os.path.isfile(os.path.join(where, "document.log")):
            with open(os.path.join(where, "document.log"), encoding="latin-1") as f:
                log = f.read()
        fault = RENDER_FAULT.search(log)
        if r.returncode != 0 or fault or not os.path.isfile(os.path.join(where, "document.pdf")):
            problems.append(
                "%s%s does not render: %s"
                % (
                    os.path.relpath(path, os.path.abspath(top)),
                    " with its samples" if kind == "statement" and samples else "",
                    fault.group(0) if fault else "pdflatex status %d" % r.returncode,
                )
            )
    return problems
