"""The textpos package's made cases (judge/problem.py finds this file by its
task's name): each maker takes the case's seed and size from tasks.json and
gives its input and the number its name shows."""

import random
import string


def all_spaces(seed, size):
    """A word edited into nothing but spaces, then asked about every one."""
    r = random.Random(seed)
    lines, letter = [], 1  # the position of the word's one letter
    for length in range(1, size + 1):
        k = r.randint(1, length + 1)
        lines.append("+ %d _" % k)
        letter += 1 if k <= letter else 0
    lines.append("- %d" % letter)
    # No "?2" has a letter left to name.
    lines += ["?1 %d" % k for k in range(1, size + 1)]
    return "1 %d\na\n%s\n" % (len(lines), "\n".join(lines))


def many_words(seed, n, q):
    """The most words a line holds, one letter each, and queries about them."""
    r = random.Random(seed)
    lines = []
    for _ in range(q):
        w = r.randint(1, n)
        lines.append("?1 %d" % (2 * w - 1) if r.randint(0, 1) else "?2 %d 1" % w)
    words = " ".join(r.choice(string.ascii_lowercase) for _ in range(n))
    return "%d %d\n%s\n%s\n" % (n, q, words, "\n".join(lines))


MAKERS = {
    "all-spaces": lambda seed, size: (all_spaces(seed, size), size),
    "many-words": lambda seed, size: (many_words(seed, size, 2000), size),
}
