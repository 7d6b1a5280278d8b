#!/usr/bin/env python3
"""Packs files into a ZIP that depends on their names and bytes alone: every entry has the date of
SOURCE_DATE_EPOCH and the mode 0644, and no extra field (no access or change times).

    SOURCE_DATE_EPOCH=SECONDS page_zip.py ZIP FILE...
"""
import os
import sys
import time
import zipfile

FILE_MODE = 0o100644
# The system that the mode belongs to, in the ZIP's "made by" field.
UNIX_SYSTEM = 3


def main():
    archive, names = sys.argv[1], sys.argv[2:]
    date = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    with zipfile.ZipFile(archive, "w") as output:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=date)
            entry.external_attr = FILE_MODE << 16
            entry.create_system = UNIX_SYSTEM
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(name, "rb") as source:
                output.writestr(entry, source.read(), compresslevel=9)


if __name__ == "__main__":
    main()
