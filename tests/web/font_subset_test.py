#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The hirei developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's face as make_subset.py cuts it: every character the window's
texts hold, at the same advance widths as the whole face, in each format, with
the licence from the Debian package beside it.

usage: font_subset_test.py SOURCE_DIR OUTPUT_DIR

Exits 77 (skipped) where fontTools, brotli or the Ume face is missing.
"""

import os
import subprocess
import sys
import tempfile
import unicodedata
import unittest

SKIP = 77
SOURCE_DIR = OUTPUT_DIR = None
TEXTS = ["src/app/layout/form1_layout.cpp", "src/graph/draw_grid.cpp"]
COPYRIGHT = "/usr/share/doc/fonts-horai-umefont/copyright"

try:
    import brotli  # noqa: F401  (WOFF2 needs it)
    from fontTools.ttLib import TTFont
except ImportError as missing:
    if os.path.exists("/usr/bin/python3") and os.path.realpath(sys.executable) != "/usr/bin/python3":
        os.execv("/usr/bin/python3", ["/usr/bin/python3"] + sys.argv)
    print(f"skipped: {missing.name} is not installed (python3-fonttools, python3-brotli)")
    sys.exit(SKIP)


def make(output, *sources):
    tool = os.path.join(SOURCE_DIR, "tools/web-font/make_subset.py")
    return subprocess.run([sys.executable, tool, output, *sources], capture_output=True, text=True)


class FontSubsetTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.texts = [os.path.join(SOURCE_DIR, t) for t in TEXTS]
        # Whatever a caption can hold: all but control characters and line breaks.
        cls.wanted = {chr(c) for c in range(0x20, 0x7F)}
        for text in cls.texts:
            with open(text, encoding="utf-8") as f:
                cls.wanted.update(c for c in f.read()
                                  if ord(c) > 0x7F and unicodedata.category(c) not in ("Cc", "Cf", "Zl", "Zp"))
        cls.results = {}
        for ext in (".woff2", ".woff", ".ttf"):
            output = os.path.join(OUTPUT_DIR, "face" + ext)
            cls.results[ext] = (output, make(output, *cls.texts))

    def test_every_character_at_the_whole_face_widths(self):
        whole = None
        for ext, (output, result) in self.results.items():
            with self.subTest(ext=ext):
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn(" glyphs, ", result.stdout)
                path = result.stdout.split("(from ", 1)[1].split(",", 1)[0]
                whole = whole or TTFont(path)
                subset = TTFont(output)
                self.assertEqual(subset.flavor, ext[1:] if ext != ".ttf" else None)
                cmap, whole_cmap = subset.getBestCmap(), whole.getBestCmap()
                lacking = sorted(c for c in self.wanted if ord(c) in whole_cmap and ord(c) not in cmap)
                self.assertEqual(lacking, [], "characters of the window's texts left out")
                # The ideographic space spaces out "時　　間" and "グ　ラ　フ".
                self.assertIn("\u3000", self.wanted)
                for c in "次自転車・徒歩手動初期画面終了分(km)0123456789 \u3000":
                    self.assertEqual(subset["hmtx"][cmap[ord(c)]][0], whole["hmtx"][whole_cmap[ord(c)]][0],
                                     f"advance width of {c!r}")
                # Small: the window's glyphs, not the whole face.
                self.assertLess(len(cmap), 400)
                self.assertLess(os.path.getsize(output), os.path.getsize(path) // 20)

    def test_licence_beside_the_face_from_the_package(self):
        output, result = self.results[".woff2"]
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(OUTPUT_DIR, "face-license.txt"), encoding="utf-8") as f:
            note = f.read()
        with open(COPYRIGHT, encoding="utf-8") as f:
            copyright_file = f.read()
        self.assertIn("Ume P Gothic", note)
        self.assertIn("License: UmeFont", note)
        for line in ("Unlimited permission is granted to use, copy, and distribute it,",
                     "2004-2017, Wataru Hourai"):
            self.assertIn(line, copyright_file)
            self.assertIn(line, note)
        self.assertNotIn("GPL-3", note)  # the packaging's own licence is not the face's

    def test_characters_of_any_source(self):
        with tempfile.TemporaryDirectory() as scratch:
            source = os.path.join(scratch, "texts.txt")
            with open(source, "w", encoding="utf-8") as f:
                f.write("梅")
            output = os.path.join(scratch, "face.ttf")
            result = make(output, source)
            self.assertEqual(result.returncode, 0, result.stderr)
            cmap = TTFont(output).getBestCmap()
            self.assertIn(ord("梅"), cmap)
            self.assertNotIn(ord("次"), cmap)
            self.assertIn(ord("~"), cmap)

    def test_unknown_format_is_refused(self):
        result = make(os.path.join(OUTPUT_DIR, "face.otf"), *self.texts)
        self.assertNotEqual(result.returncode, 0)
        self.assertIn(".woff2", result.stderr)


def main():
    global SOURCE_DIR, OUTPUT_DIR
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    SOURCE_DIR, OUTPUT_DIR = sys.argv[1], sys.argv[2]
    os.makedirs(OUTPUT_DIR, exist_ok=True)
    if not os.path.exists(COPYRIGHT):
        print("skipped: fonts-horai-umefont is not installed")
        return SKIP
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(FontSubsetTest)
    return 0 if unittest.TextTestRunner(verbosity=2).run(suite).wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
