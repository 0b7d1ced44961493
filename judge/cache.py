"""cache.py: what make package made before, kept by what made it, so that a
run makes again only what changed. An entry is a product's bytes under its
key, a digest of everything that makes them: the kind of product, the
command line, the bytes of the program that runs (a tool's binary, a
maker's Python sources, the archive writer's) and the bytes of its input.
An entry is written whole or not at all; a run that ends well removes the
entries it did not use, so that the folder holds one run's products.
Status: tests/python/cache_test.py (a change anywhere makes the product
again), tests/CMakeLists.txt's package.rebuild (a second run's packages are
a clean run's, byte for byte).
"""

import dataclasses
import hashlib
import json
import os

# The spelling of a key: a change here makes every entry anew.
VERSION = 1


@dataclasses.dataclass
class Cache:
    """The entries' folder (None: nothing kept, everything made), the keys
    used this run, the files' digests read this run, and how many products
    were made and how many taken from the folder."""

    folder: str | None
    used: set = dataclasses.field(default_factory=set)
    digests: dict = dataclasses.field(default_factory=dict)
    made: int = 0
    kept: int = 0


def digest(data):
    return hashlib.sha256(data).hexdigest()


def file_digest(cache, path):
    """The digest of the file at PATH, read once a run: the programs a run
    uses do not change under it."""
    path = os.path.abspath(path)
    if path not in cache.digests:
        with open(path, "rb") as f:
            cache.digests[path] = digest(f.read())
    return cache.digests[path]


def key(parts):
    """The key of PARTS, a list of strings, numbers, lists and bytes (each
    bytes value by its digest, marked as one)."""

    def spelt(part):
        if isinstance(part, bytes):
            return {"bytes": digest(part)}
        if isinstance(part, (list, tuple)):
            return [spelt(p) for p in part]
        return part

    return digest(json.dumps([VERSION, spelt(parts)]).encode())


def get(cache, parts, make):
    """The product whose making PARTS describe (key above): the entry's
    bytes, or MAKE()'s, then kept."""
    name = key(parts)
    cache.used.add(name)
    path = os.path.join(cache.folder, name) if cache.folder else None
    if path and os.path.isfile(path):
        cache.kept += 1
        with open(path, "rb") as f:
            return f.read()
    data = make()
    cache.made += 1
    if path:
        os.makedirs(cache.folder, exist_ok=True)
        part = "%s.%d.part" % (path, os.getpid())
        with open(part, "wb") as f:
            f.write(data)
        os.replace(part, path)
    return data


def sweep(cache):
    """Every entry this run did not use removed."""
    if cache.folder and os.path.isdir(cache.folder):
        for name in os.listdir(cache.folder):
            if name not in cache.used:
                os.remove(os.path.join(cache.folder, name))
