"""Cuts the Chinese, Japanese and Korean fonts out of Debian's fonts-noto-cjk into assets/fonts/cjk/.

Noto Sans CJK holds 65,000 glyphs in every face; a table uses a few hundred. Each CJK table gets
its own file, cut from the face of its region (the same ideograph is drawn differently in Japan,
Korea, the mainland and Taiwan), holding exactly the characters of that table other than
printable ASCII, which DejaVu Sans draws for every language. A player downloads only the file of
the language shown. LanguageNames.otf, beside them and always packaged, holds the characters of the CJK tables' own
names ("languageName") so that the language list shows them in any language. Files of tables that
no longer exist go. Rerun generate.sh after a CJK table changes; the game's text test fails until then.
"""
import glob
import os
import shutil
import sys
from xml.etree import ElementTree

from fontTools import subset
from fontTools.ttLib import TTFont

COLLECTION = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
LICENCE = "/usr/share/doc/fonts-noto-cjk/copyright"
# Table name to the face of the collection drawn for it.
FACES = {
    "Japanese": "Noto Sans CJK JP",
    "Korean": "Noto Sans CJK KR",
    "ChineseSimplified": "Noto Sans CJK SC",
    "ChineseTraditional": "Noto Sans CJK TC",
}
NAMES_FACE = "Noto Sans CJK SC"
PRINTABLE_ASCII = {chr(c) for c in range(0x20, 0x7F)}


def face(name):
    index = 0
    while True:
        font = TTFont(COLLECTION, fontNumber=index, recalcTimestamp=False)  # same bytes every run
        if font["name"].getDebugName(4) == name:
            return font
        index += 1


def cut(face_name, chars, path):
    font = face(face_name)
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        sys.exit(f"{face_name} lacks: " + " ".join(f"U+{ord(c):04X}" for c in missing))
    options = subset.Options()
    options.layout_features = ["kern", "vkrn"]
    options.hinting = False
    options.desubroutinize = True  # compresses better, and stb_truetype reads it as well
    options.notdef_outline = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]
    options.drop_tables += ["VORG", "vhea", "vmtx", "BASE", "GSUB"]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(ord(c) for c in chars))
    cutter.subset(font)
    font.save(path)


def table_characters(path):
    with open(path, encoding="utf-8") as table:
        return {c for c in table.read() if c not in "\r\n\t"} - PRINTABLE_ASCII


def own_name(path):
    for entry in ElementTree.parse(path).getroot():
        if entry.get("name") == "languageName":
            return "".join(entry.itertext())
    return ""


def main(fonts_dir, localization_dir):
    out_dir = os.path.join(fonts_dir, "cjk")
    os.makedirs(out_dir, exist_ok=True)
    present = [name for name in FACES if os.path.exists(os.path.join(localization_dir, name + ".xml"))]
    names = set()
    for name in present:
        table = os.path.join(localization_dir, name + ".xml")
        cut(FACES[name], table_characters(table), os.path.join(out_dir, name + ".otf"))
        names |= set(own_name(table)) - PRINTABLE_ASCII
    names_font = os.path.join(fonts_dir, "LanguageNames.otf")
    if names:
        cut(NAMES_FACE, names, names_font)
    elif os.path.exists(names_font):
        os.remove(names_font)
    keep = {name + ".otf" for name in present}
    for stale in glob.glob(os.path.join(out_dir, "*.otf")):
        if os.path.basename(stale) not in keep:
            os.remove(stale)
    licence = os.path.join(fonts_dir, "LICENSE-NotoSansCJK.txt")
    if keep:
        shutil.copyfile(LICENCE, licence)
    elif os.path.exists(licence):
        os.remove(licence)
    if not os.listdir(out_dir):
        os.rmdir(out_dir)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
