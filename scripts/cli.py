"""cli.py: what the Python tools share on their command line. A failure of
the system (an OSError: a missing program or folder, a full disk) ends the
tool with one line naming it and the reason, and status 1, never with a
traceback; a bad command line is argparse's usage and status 2."""

import argparse
import os
import sys


def positive(text):
    """An argparse type: a whole number of at least 1."""
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError("'%s' is not a whole number of at least 1" % text)
    return int(text)


def jobs(parser, what):
    """The --jobs N option of a tool that runs N things at a time (default 4)."""
    parser.add_argument("--jobs", type=positive, default=4, metavar="N", help=what)


def reason(e):
    """An OSError as a reader wants it: the file, then the system's words."""
    where = e.filename if e.filename is not None else ""
    return "%s: %s" % (where, e.strerror) if where != "" and e.strerror else str(e)


def run(main):
    """Runs main() and exits with the status it returns."""
    try:
        status = main()
    except OSError as e:
        sys.exit("%s: %s" % (os.path.basename(sys.argv[0]), reason(e)))
    sys.exit(status)
