#!/usr/bin/env python3
"""Writes NAME.gz beside each named file of the built site, which the page unpacks itself: a
plain static server sends no compressed files. The same file always gives the same bytes.

Usage: gzip_web_files.py SITE_DIR NAME...
Exits 1 naming the file when one is missing.
"""

import gzip
import sys
from pathlib import Path


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: gzip_web_files.py SITE_DIR NAME...")
    site = Path(sys.argv[1])
    for name in sys.argv[2:]:
        source = site / name
        if not source.is_file():
            sys.exit("gzip_web_files: no %s" % source)
        (site / (name + ".gz")).write_bytes(gzip.compress(source.read_bytes(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
