"""The seqcount package's made cases (judge/problem.py finds this file by its
task's name): each maker takes the case's seed and size from tasks.json and
gives its input and the number its name shows."""

import string


def pattern_word(length):
    """The shortest pattern word of at least `length` letters."""
    w = "a"
    for c in string.ascii_lowercase[1:]:
        if len(w) >= length:
            break
        w = w + c + w
    return w


MAKERS = {
    "pattern-word": lambda seed, size: (pattern_word(size) + "\n", len(pattern_word(size))),
    "pattern-prefix": lambda seed, size: (pattern_word(size)[:size] + "\n", size),
    "all-a": lambda seed, size: ("a" * size + "\n", size),
    "no-a": lambda seed, size: ("z" * size + "\n", size),
}
