"""Copies the game's font from Debian's fonts-dejavu-core into assets/fonts/ and
checks that it draws every character of every localisation table.

Only Latin and Cyrillic scripts are used by the tables today, so DejaVu Sans
alone serves. Should a table gain a script DejaVu lacks, the check fails and
names the characters: ship a pyftsubset cut of a Debian font covering them as
a fallback then.
"""
import glob
import os
import shutil
import sys

from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
LICENCE = "/usr/share/doc/fonts-dejavu-core/copyright"


def used_characters(localization_dir):
    """Every character (other than line breaks) in the localisation tables."""
    chars = set()
    for path in sorted(glob.glob(os.path.join(localization_dir, "*.xml"))):
        with open(path, encoding="utf-8") as table:
            chars |= set(table.read())
    return {c for c in chars if c not in "\r\n\t"}


def main(fonts_dir, localization_dir):
    shutil.copyfile(FONT, os.path.join(fonts_dir, "DejaVuSans.ttf"))
    shutil.copyfile(LICENCE, os.path.join(fonts_dir, "LICENSE-DejaVu.txt"))
    cmap = TTFont(FONT).getBestCmap()
    missing = sorted(c for c in used_characters(localization_dir) if ord(c) not in cmap)
    if missing:
        sys.exit("DejaVu Sans lacks: " + " ".join(f"U+{ord(c):04X}" for c in missing))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
