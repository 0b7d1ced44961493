"""folder.py: what every format's writer and reader do with a package
folder: files written, copied and read, a problem.yaml read back (by
PyYAML, Debian's python3-yaml), and its archive, the one a contest system
imports, with the check that the archive holds the folder.
"""

import math
import os
import shutil
import stat
import zipfile

import yaml


def put(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def script(path, text):
    """An executable shell script at PATH."""
    put(path, text.encode())
    os.chmod(path, 0o755)


def copy(source, target):
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(source, target)


def settings(top):
    """TOP/problem.yaml as a YAML loader reads it, a map (empty for an empty
    file); ValueError for a file that is not YAML or not a map."""
    path = os.path.join(top, "problem.yaml")
    with open(path, encoding="utf-8") as f:
        try:
            found = yaml.safe_load(f)
        except yaml.YAMLError as e:
            raise ValueError("%s is not YAML: %s" % (path, " ".join(str(e).split())))
    return section({path: found}, path)


def section(given, key):
    """The map GIVEN[key], empty when absent; ValueError for anything else."""
    found = given.get(key)
    if found is None:
        return {}
    if not isinstance(found, dict):
        raise ValueError("%s is %r, not a map" % (key, found))
    return found


def number(given, key, default):
    """GIVEN[key] as a float, DEFAULT when absent; ValueError for anything
    but a positive number (every limit and factor a package states is one)."""
    found = given.get(key)
    if found is None:
        return None if default is None else float(default)
    if isinstance(found, bool) or not isinstance(found, (int, float)):
        raise ValueError("%s is %r, not a number" % (key, found))
    if not 0 < found < math.inf:  # NaN neither
        raise ValueError("%s is %r, not a positive number" % (key, found))
    return float(found)


def inside(top, path):
    """Whether PATH, every link in it followed, is a path under the package
    folder TOP."""
    base = os.path.realpath(top)
    return os.path.realpath(path).startswith(base + os.sep)


def relative(path):
    """Whether PATH, as a package's file names one, stays where it is read
    from: relative, and with no '..' among its parts."""
    return not os.path.isabs(path) and ".." not in path.replace(os.sep, "/").split("/")


def links(top):
    """The links under TOP a package may not hold, one line each: one whose
    target is out of the package, which its archive would not carry, and one
    to a folder, under which the archive holds nothing."""
    found = []
    for d, dirs, names in os.walk(top):
        for name in sorted(dirs + names):
            path = os.path.join(d, name)
            if not os.path.islink(path):
                continue
            shown = os.path.relpath(path, top)
            if not inside(top, path):
                found.append("%s is a link out of the package" % shown)
            elif os.path.isdir(path):
                found.append("%s is a link to a folder, which the archive does not hold" % shown)
    return found


def listed(where, ext):
    """The files of the folder WHERE that end with EXT, as paths, in name
    order; none when there is no such folder."""
    names = sorted(os.listdir(where)) if os.path.isdir(where) else []
    return [os.path.join(where, f) for f in names if f.endswith(ext)]


def statements(top, where):
    """The statements in the folder TOP/WHERE, problem.LANGUAGE.tex each."""
    return [
        p
        for p in listed(os.path.join(top, where), ".tex")
        if os.path.basename(p).startswith("problem.")
    ]


def files(top):
    """Every file under TOP, as archive names, sorted."""
    return sorted(
        os.path.relpath(os.path.join(d, f), top).replace(os.sep, "/")
        for d, _, names in os.walk(top)
        for f in names
    )


def archive(top):
    """TOP.zip, the package as a contest system imports it: every file under
    TOP at the archive's root (problem.yaml at the top), in sorted order, each
    a regular file with one fixed time and mode (0644, 0755 for a script),
    so that the same package gives the same bytes."""
    with zipfile.ZipFile(top + ".zip", "w") as z:
        for name in files(top):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.create_system = 3  # Unix, so that the mode below is read
            # The file type too: without it unzip -Z and some importers see
            # neither a file nor a folder.
            # A program's build and run scripts keep their execute bits.
            mode = 0o755 if os.access(os.path.join(top, name), os.X_OK) else 0o644
            info.external_attr = (stat.S_IFREG | mode) << 16
            with open(os.path.join(top, name), "rb") as f:
                z.writestr(info, f.read(), compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)


def archive_problems(top):
    """TOP.zip must hold every file of the folder TOP at its root, byte for
    byte, and nothing else."""
    path = top.rstrip("/") + ".zip"
    if not os.path.isfile(path):
        return ["no archive %s" % path]
    present = files(top)
    problems = []
    with zipfile.ZipFile(path) as z:
        names = z.namelist()
        for name in sorted(set(names) ^ set(present)):
            problems.append(
                "%s: %s %s"
                % (
                    os.path.basename(path),
                    name,
                    "only in the archive" if name in names else "missing from the archive",
                )
            )
        if len(names) != len(set(names)):
            problems.append("%s holds a name twice" % os.path.basename(path))
        for name in sorted(set(names) & set(present)):
            with open(os.path.join(top, name), "rb") as f:
                if z.read(name) != f.read():
                    problems.append(
                        "%s: %s differs from the folder's" % (os.path.basename(path), name)
                    )
    return problems
