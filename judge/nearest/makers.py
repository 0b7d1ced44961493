"""The nearest package's made cases (judge/problem.py finds this file by its
task's name): each maker takes the case's seed and size from tasks.json and
gives its input and the number its name shows (None: none)."""


def corners():
    """The extremes of the coordinate range, each place twice, and the centre."""
    lo, hi = -(2**31), 2**31 - 1
    places = [(lo, lo), (lo, hi), (hi, lo), (hi, hi), (0, 0), (lo, 0), (0, hi), (-1, 1)]
    points = places + places[:4]
    return "%d\n%s\n" % (len(points), "\n".join("%d %d" % p for p in points))


MAKERS = {
    "corners": lambda seed, size: (corners(), None),
}
