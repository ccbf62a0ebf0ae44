#!/usr/bin/env python3
"""Writes the release ZIP: every file of a staged folder, under that folder's name.

  package/make_zip.py FOLDER ZIP

Names are stored as UTF-8 with the ZIP's UTF-8 flag, so 읽어보기.txt keeps its name in
Windows' own "압축 풀기"; entries are in a fixed order and carry the time of
SOURCE_DATE_EPOCH when it is set, so the same files give the same ZIP. That time is
written as UTC: a ZIP's times name no zone, and the build machine's own must not change
the bytes.
"""

import os
import sys
import time
import zipfile


def main():
    folder, target = sys.argv[1], sys.argv[2]
    stamp = time.gmtime(int(os.environ.get("SOURCE_DATE_EPOCH", time.time())))
    date_time = tuple(max(v, m) for v, m in zip(stamp[:6], (1980, 1, 1, 0, 0, 0)))
    top = os.path.basename(os.path.normpath(folder))
    temporary = target + ".part"
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        directory = zipfile.ZipInfo(top + "/", date_time)
        directory.external_attr = 0o40755 << 16 | 0x10
        archive.writestr(directory, b"")
        for name in sorted(os.listdir(folder)):
            entry = zipfile.ZipInfo(f"{top}/{name}", date_time)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o100644 << 16
            with open(os.path.join(folder, name), "rb") as f:
                archive.writestr(entry, f.read())
    os.replace(temporary, target)


if __name__ == "__main__":
    main()
