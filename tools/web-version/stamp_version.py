#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Names the page's version: a hash of its files' contents. The page's
index.html then asks for every file of the folder it names as of that
version (NAME?v=VERSION), and the service worker is written from its
template with the version and each file's own hash beside its name. The
worker keeps each version in a cache of its own, and takes a file into it
only where its content is the one named here; a browser keeps nothing it
loaded by one version's address for another's.

Run again on a folder it has stamped, it names the version afresh.

usage: stamp_version.py TEMPLATE OUTPUT FOLDER NAME...
  NAME: a file of FOLDER that the page loads; index.html among them
"""

import hashlib
import json
import re
import sys

INDEX = 'index.html'


def references(names):
    """An attribute of index.html that names one of the files, with the version it asks for."""
    alternatives = '|'.join(re.escape(name) for name in names)
    return re.compile(rf'((?:href|src)=")({alternatives})(\?v=[0-9a-f]*)?(")')


def main(argv):
    if len(argv) < 5 or INDEX not in argv[4:]:
        print(__doc__.split('usage: ')[1], file=sys.stderr)
        return 2
    template, output, folder, names = argv[1], argv[2], argv[3], sorted(set(argv[4:]))
    refs = references(names)
    contents = {}
    for name in names:
        with open(f'{folder}/{name}', 'rb') as f:
            contents[name] = f.read()
    # The version of index.html as it is before it names one.
    index = refs.sub(r'\1\2\4', contents[INDEX].decode('utf-8'))
    contents[INDEX] = index.encode('utf-8')
    whole = ''.join(f'{hashlib.sha256(contents[name]).hexdigest()}  {name}\n' for name in names)
    version = hashlib.sha256(whole.encode()).hexdigest()[:16]
    index = refs.sub(rf'\1\2?v={version}\4', index)
    contents[INDEX] = index.encode('utf-8')
    with open(f'{folder}/{INDEX}', 'wb') as f:
        f.write(contents[INDEX])

    files = {name: hashlib.sha256(contents[name]).hexdigest() for name in names}
    with open(template, encoding='utf-8') as f:
        text = f.read()
    for key, value in (('@HIREI_PAGE_VERSION@', json.dumps(version)), ('@HIREI_PAGE_FILES@', json.dumps(files, indent=2))):
        if key not in text:
            print(f'stamp_version.py: {template} has no {key}', file=sys.stderr)
            return 1
        text = text.replace(key, value)
    with open(output, 'w', encoding='utf-8') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
