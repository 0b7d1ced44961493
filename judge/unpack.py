"""unpack.py: a package's zip archive unpacked so that nothing in it reaches
outside the folder it is unpacked into: each member a regular file or a
folder, named by a path below that folder (no absolute path, no `..`, no
backslash), none twice, no link or device, at most MEMBERS of them and BYTES
in all, each holding no more than it says. Refused before anything is
written, but for a member that holds more than it says, which is found as it
is written; the caller removes the folder either way.
"""

import os
import stat
import zipfile

MEMBERS = 100000
BYTES = 2 << 30
CHUNK = 1 << 20


def refused(info, why):
    return ValueError("the archive's member %r %s" % (info.filename, why))


def checked(z):
    """The members of the open zip Z to write, (info, its path's parts), or
    ValueError for the first one refused."""
    infos = z.infolist()
    if len(infos) > MEMBERS:
        raise ValueError("the archive has %d members, more than %d" % (len(infos), MEMBERS))
    found, seen, total = [], set(), 0
    for info in infos:
        name = info.filename
        parts = name.rstrip("/").split("/")
        if name.startswith("/") or "\\" in name or "\0" in name:
            raise refused(info, "is not a path below the package")
        if any(p in ("", ".", "..") for p in parts):
            raise refused(info, "is not a path below the package")
        kind = stat.S_IFMT(info.external_attr >> 16)
        if info.create_system == 3 and kind not in (0, stat.S_IFREG, stat.S_IFDIR):
            raise refused(info, "is a link" if kind == stat.S_IFLNK else "is not a file")
        if info.flag_bits & 0x1:
            raise refused(info, "is encrypted")
        if tuple(parts) in seen:
            raise refused(info, "is there twice")
        seen.add(tuple(parts))
        total += info.file_size
        if total > BYTES:
            raise ValueError("the archive unpacks to more than %d bytes" % BYTES)
        found.append((info, parts))
    return found


def unpack(archive, where):
    """The zip ARCHIVE unpacked into the folder WHERE (made here; it must
    not exist); ValueError naming the first member refused, or for a file
    that is no zip archive."""
    os.makedirs(where)
    try:
        z = zipfile.ZipFile(archive)
    except zipfile.BadZipFile:
        raise ValueError("%s is not a zip archive" % archive)
    with z:
        for info, parts in checked(z):
            path = os.path.join(where, *parts)
            if info.is_dir():
                os.makedirs(path, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            # A new file, never one followed through a link: nothing here
            # makes links, so none can be in the way.
            fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o644)
            left = info.file_size
            try:
                with os.fdopen(fd, "wb") as out, z.open(info) as member:
                    while chunk := member.read(min(CHUNK, left + 1)):
                        if len(chunk) > left:
                            raise refused(
                                info, "holds more than the %d bytes it says" % info.file_size
                            )
                        out.write(chunk)
                        left -= len(chunk)
            except (zipfile.BadZipFile, NotImplementedError) as e:
                raise refused(info, "is not read: %s" % e)
            if info.create_system == 3 and info.external_attr >> 16 & 0o111:
                os.chmod(path, 0o755)  # a program's build and run scripts
