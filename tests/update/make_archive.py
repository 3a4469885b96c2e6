#!/usr/bin/env python3
"""Writes a zip archive for the update tests.

make_archive.py OUT.zip [--truncate] [--damage NAME] [--overstate NAME] [--understate NAME] ENTRY...
  ENTRY is NAME=FILE (the file's bytes), NAME@TEXT (the text itself) or
  NAME%SIZE (SIZE zero bytes, compressed as they come: a zip bomb);
  NAME is stored exactly as given, "../x" and "C:x" included.
  --truncate keeps only the first half of the finished archive.
  --damage NAME changes one byte of NAME's stored data, so its checksum fails.
  --overstate NAME states NAME's size 10 bytes larger than its data, so the
    data ends early.
  --understate NAME states NAME's size as 4096 bytes, whatever its data holds.
"""
import struct
import sys
import zipfile

# Where each header kind keeps: its name's length, its name, the uncompressed size.
LOCAL = (b"PK\x03\x04", 26, 30, 22)
CENTRAL = (b"PK\x01\x02", 28, 46, 24)


def header_of(data, kind, name):
    signature, length_at, name_at, _ = kind
    at = data.index(signature)
    while data[at + name_at: at + name_at + struct.unpack_from("<H", data, at + length_at)[0]] != name:
        at = data.index(signature, at + 4)
    return at


def restate(data, name, size):
    """Sets the uncompressed size both headers of entry `name` state to size(stated)."""
    for kind in (LOCAL, CENTRAL):
        at = header_of(data, kind, name.encode()) + kind[3]
        struct.pack_into("<I", data, at, size(struct.unpack_from("<I", data, at)[0]))


def write_zeros(z, info, size):
    piece = bytes(1 << 20)
    with z.open(info, "w") as out:
        while size > 0:
            out.write(piece[: min(size, len(piece))])
            size -= len(piece)


def main(argv):
    out, entries, truncate, damage, overstated, understated = argv[0], [], False, None, None, None
    args = iter(argv[1:])
    for arg in args:
        if arg == "--truncate":
            truncate = True
        elif arg == "--damage":
            damage = next(args)
        elif arg == "--overstate":
            overstated = next(args)
        elif arg == "--understate":
            understated = next(args)
        elif "=" in arg:
            name, path = arg.split("=", 1)
            with open(path, "rb") as f:
                entries.append((name, f.read()))
        elif "@" in arg:
            name, text = arg.rsplit("@", 1)
            entries.append((name, text.encode()))
        else:
            name, size = arg.rsplit("%", 1)
            entries.append((name, int(size)))
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if name == damage else zipfile.ZIP_DEFLATED
            if isinstance(data, int):
                write_zeros(z, info, data)
            else:
                z.writestr(info, data)
    with open(out, "rb") as f:
        data = bytearray(f.read())
    if damage is not None:
        stored = dict(entries)[damage]
        at = data.index(stored)
        data[at] ^= 0xFF
    if overstated is not None:
        restate(data, overstated, lambda stated: stated + 10)
    if understated is not None:
        restate(data, understated, lambda stated: 4096)
    if truncate:
        data = data[: len(data) // 2]
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
