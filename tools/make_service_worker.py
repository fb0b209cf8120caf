#!/usr/bin/env python3
"""Writes the browser build's service worker, sw.js, into the built site: its template with the
site's files to keep and a build name taken from their contents, so that a changed file makes a
new service worker and a rebuild of the same files does not.

Usage: make_service_worker.py TEMPLATE SITE_DIR
Exits 1 naming the problem when the template lacks its placeholders or the site is empty.
"""

import hashlib
import json
import sys
from pathlib import Path


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_service_worker.py TEMPLATE SITE_DIR")
    template, site = Path(sys.argv[1]), Path(sys.argv[2])
    text = template.read_text(encoding="utf-8")
    if "@BUILD@" not in text or "@FILES@" not in text:
        sys.exit("make_service_worker: %s lacks @BUILD@ or @FILES@" % template)
    files = sorted(f.name for f in site.iterdir() if f.is_file() and f.name != "sw.js")
    if "index.html" not in files:
        sys.exit("make_service_worker: no index.html in %s" % site)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
    text = text.replace("@BUILD@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (site / "sw.js").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
