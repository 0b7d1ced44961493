"""check_rendering.py: the package check's setting of every statement and
solution (package_check.py), by pdflatex, as a judge sets them.
"""

import os
import re
import shutil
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


SAMPLE = "\\section*{Sample %d}\n\\verbatiminput{sample-%d.in}\n\\verbatiminput{sample-%d.ans}\n"
# pdflatex as a judge's sandbox would have it: it reads only files under the
# folder it runs in (no absolute path, no '..'), so that a statement which
# reaches out of its package fails here as it would there, and it runs no
# shell command.
PDFLATEX = ["pdflatex", "-no-shell-escape", "-interaction=nonstopmode", "-halt-on-error"]


def render_problems(package, top, work):
    """How the package's statements and solutions fail to render: each set
    by pdflatex in DOCUMENT, its images found where the format says (its own
    folder, then statement/), the samples after a statement."""
    problems = []
    samples = [c for c in package.cases if os.path.basename(os.path.dirname(c)) == "sample"]
    for kind, path in package.documents:
        # The document's folder and statement/ are copied into the folder
        # pdflatex runs in, with the samples, all it may read of the package.
        where = os.path.join(work, "render-" + os.path.basename(path)[:-4])
        shutil.copytree(os.path.dirname(path), os.path.join(where, "own"))
        folders = ["own/"]
        figures = os.path.join(top, "statement")
        if os.path.isdir(figures):
            shutil.copytree(figures, os.path.join(where, "statement"))
            folders.append("statement/")
        for k, case in enumerate(samples, 1):
            for ext in (".in", ".ans"):
                shutil.copyfile(case + ext, os.path.join(where, "sample-%d%s" % (k, ext)))
        text = DOCUMENT % {
            "folders": "".join("{%s}" % f for f in folders),
            "body": "own/" + os.path.basename(path),
            "samples": "".join(SAMPLE % (k, k, k) for k in range(1, len(samples) + 1))
            if kind == "statement"
            else "",
        }
        with open(os.path.join(where, "document.tex"), "w", encoding="utf-8") as f:
            f.write(text)
        # Twice, as a document is set: a reference is known on the second pass.
        for _ in range(2):
            r = subprocess.run(
                PDFLATEX + ["document.tex"],
                cwd=where,
                capture_output=True,
                text=True,
                errors="replace",
                env=dict(os.environ, openin_any="p"),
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
                    os.path.relpath(path, top),
                    " with its samples" if kind == "statement" and samples else "",
                    fault.group(0) if fault else "pdflatex status %d" % r.returncode,
                )
            )
    return problems
