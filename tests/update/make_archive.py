#!/usr/bin/env python3
"""Writes a zip archive for the update tests.

make_archive.py OUT.zip [--truncate] [--damage NAME] ENTRY...
  ENTRY is NAME=FILE (the file's bytes) or NAME@TEXT (the text itself);
  NAME is stored exactly as given, "../x" and "C:x" included.
  --truncate keeps only the first half of the finished archive.
  --damage NAME changes one byte of NAME's stored data, so its checksum fails.
"""
import sys
import zipfile


def main(argv):
    out, entries, truncate, damage = argv[0], [], False, None
    args = iter(argv[1:])
    for arg in args:
        if arg == "--truncate":
            truncate = True
        elif arg == "--damage":
            damage = next(args)
        elif "=" in arg:
            name, path = arg.split("=", 1)
            with open(path, "rb") as f:
                entries.append((name, f.read()))
        else:
            name, text = arg.rsplit("@", 1)
            entries.append((name, text.encode()))
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, data in entries:
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if name == damage else zipfile.ZIP_DEFLATED
            z.writestr(info, data)
    with open(out, "rb") as f:
        data = bytearray(f.read())
    if damage is not None:
        stored = dict(entries)[damage]
        at = data.index(stored)
        data[at] ^= 0xFF
    if truncate:
        data = data[: len(data) // 2]
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1:])
