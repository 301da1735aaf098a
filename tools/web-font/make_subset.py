#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the web page's font: Debian's Ume P Gothic cut down to the glyphs the
window can show.

usage: make_subset.py OUTPUT SOURCE...

OUTPUT ends in .woff2, .woff or .ttf and gives the format. The subset holds
every printable ASCII character and every other character that appears in the
SOURCE files (read as UTF-8), the ideographic space among them. Beside OUTPUT it writes OUTPUT's stem plus
"-license.txt": the face's copyright and licence, taken from the Debian
package's copyright file. Prints the glyph count and the size.
"""

import logging
import os
import subprocess
import sys
import unicodedata
from fnmatch import fnmatchcase

FAMILY = "Ume P Gothic"
STYLE = "Regular"
PACKAGE = "fonts-horai-umefont"
COPYRIGHT = f"/usr/share/doc/{PACKAGE}/copyright"
# Where Debian 12's package puts the face, for machines without fc-list.
KNOWN_PATH = "/usr/share/fonts/truetype/horai-umefont/ume-pgo4.ttf"
FLAVOURS = {".woff2": "woff2", ".woff": "woff", ".ttf": None}

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    # A Python of its own (pyenv, a virtual environment) may come first on the
    # PATH; Debian's python3-fonttools belongs to the system's interpreter.
    system = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(system) and os.path.exists(system):
        os.execv(system, [system] + sys.argv)
    sys.exit("make_subset: fontTools is missing: install python3-fonttools")


def fail(message):
    print("make_subset: " + message, file=sys.stderr)
    sys.exit(1)


def face_path():
    """The face's file, as fontconfig knows it; the package's own place else."""
    try:
        listing = subprocess.run(["fc-list", "-f", "%{file}|%{family}|%{style}\n", FAMILY],
                                 capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        listing = ""
    for line in listing.splitlines():
        path, families, styles = line.split("|")
        if FAMILY in families.split(",") and STYLE in styles.split(","):
            return path
    if os.path.exists(KNOWN_PATH):
        return KNOWN_PATH
    fail(f"{FAMILY} is not installed: install {PACKAGE}")


def wanted_characters(sources):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for source in sources:
        with open(source, encoding="utf-8") as f:
            # isprintable() is false for the ideographic space, which spaces
            # out the window's captions as wide as the face makes it.
            chars.update(c for c in f.read()
                         if ord(c) > 0x7F and (c.isprintable() or unicodedata.category(c) == "Zs"))
    return chars


def copyright_paragraphs(path):
    """The paragraphs of a machine-readable Debian copyright file, as dicts."""
    with open(path, encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    paragraphs = []
    for block in blocks:
        fields, name = {}, None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and name:
                fields[name].append(line[1:])
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = [value.strip()]
        if fields:
            paragraphs.append(fields)
    return paragraphs


def licence_note(font_file, font_name):
    """The copyright and licence of font_file, from the package's copyright file."""
    if not os.path.exists(COPYRIGHT):
        fail(f"{COPYRIGHT} is missing: install {PACKAGE}")
    paragraphs = copyright_paragraphs(COPYRIGHT)
    files = next((p for p in paragraphs if "Files" in p and
                  any(fnmatchcase(font_file, g) for g in p["Files"][0].split())), None)
    if files is None:
        fail(f"{COPYRIGHT} has no Files paragraph for {font_file}")
    licence = files["License"][0]
    text = next((p["License"] for p in paragraphs if "Files" not in p and p.get("License", [""])[0] == licence),
                files["License"])

    def body(lines):
        return "\n".join("" if line.strip() == "." else line for line in lines)

    version = package_version()
    lines = [
        f"{font_name} is a subset of the font {FAMILY} ({font_file}), made from",
        f"Debian's package {PACKAGE}" + (f" {version}" if version else "") + " with fontTools.",
        f"Its copyright and licence, from {COPYRIGHT}:",
        "",
        "Copyright: " + "\n           ".join(line.strip() for line in files["Copyright"]),
        "License: " + licence,
        body(text[1:]),
        "",
    ]
    return "\n".join(lines)


def package_version():
    try:
        return subprocess.run(["dpkg-query", "-W", "-f", "${Version}", PACKAGE],
                              capture_output=True, text=True, check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return ""


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    output, sources = argv[1], argv[2:]
    stem, ext = os.path.splitext(output)
    if ext not in FLAVOURS:
        fail(f"{output}: the name must end in one of " + ", ".join(FLAVOURS))

    logging.getLogger("fontTools").setLevel(logging.ERROR)  # notes on tables it drops
    source_font = face_path()
    font = TTFont(source_font)
    chars = wanted_characters(sources)
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        print("make_subset: not in the face, left to the browser's fallback: " +
              " ".join(f"U+{ord(c):04X}" for c in missing), file=sys.stderr)

    options = subset.Options()
    options.flavor = FLAVOURS[ext]
    options.name_IDs = ["*"]  # keeps the licence and the author in the font itself
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars if ord(c) in cmap])
    subsetter.subset(font)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    subset.save_font(font, output, options)

    note = stem + "-license.txt"
    with open(note, "w", encoding="utf-8") as f:
        f.write(licence_note(os.path.basename(source_font), os.path.basename(output)))

    print(f"{output}: {font['maxp'].numGlyphs} glyphs, {os.path.getsize(output)} bytes "
          f"(from {source_font}, {len(chars) - len(missing)} characters); licence in {note}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
