"""Cuts the game's font out of Debian's fonts-dejavu-core into assets/fonts/.

DejaVu Sans holds some 6,000 glyphs; the game draws under two hundred of them.
The cut (fontTools' subsetter, as pyftsubset runs it) keeps the printable
ASCII characters (digits, punctuation, Latin letters for level names and
counters) and every character of every localisation table, with their pair
kerning (the GPOS table, which stb_truetype reads) and the "missing" box. Its
hinting goes: stb_truetype draws outlines unhinted. Rerun generate.sh after a
table gains a character; the game's text test fails until then. Should a
table gain a script DejaVu lacks, this fails and names the characters: cut a
fallback from another Debian font then.

The Chinese, Japanese and Korean tables (CJK_TABLES) are left out: DejaVu has
no CJK glyphs, so their ideographs, kana and hangul come from a CJK font cut
apart, by a script that takes the list of those tables from CJK_TABLES here.
"""
import glob
import os
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}
# The tables whose text the CJK font draws, by file name without ".xml".
CJK_TABLES = ("ChineseSimplified", "ChineseTraditional", "Japanese", "Korean")


def used_characters(localization_dir):
    """Every character (other than line breaks) in the tables DejaVu draws."""
    chars = set()
    for path in sorted(glob.glob(os.path.join(localization_dir, "*.xml"))):
        if os.path.splitext(os.path.basename(path))[0] in CJK_TABLES:
            continue
        with open(path, encoding="utf-8") as table:
            chars |= set(table.read())
    return {c for c in chars if c not in "\r\n\t"}


def main(fonts_dir, localization_dir):
    chars = PRINTABLE_ASCII | used_characters(localization_dir)
    font = TTFont(FONT, recalcTimestamp=False)  # the same bytes from one run to the next
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        sys.exit("DejaVu Sans lacks: " + " ".join(f"U+{ord(c):04X}" for c in missing))

    options = subset.Options()
    options.layout_features = ["kern"]
    options.hinting = False
    options.notdef_outline = True
    options.drop_tables += ["MATH", "FFTM"]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(ord(c) for c in chars))
    cutter.subset(font)
    font.save(os.path.join(fonts_dir, "DejaVuSans.ttf"))
    shutil.copyfile(LICENCE, os.path.join(fonts_dir, "LICENSE-DejaVu.txt"))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
