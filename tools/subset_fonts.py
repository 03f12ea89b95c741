#!/usr/bin/python3
"""Reduces the fonts the program shows to the characters it can show, at build time.

  subset_fonts.py OUT_DIR SOURCE_DIR...

Every character of the texts under the SOURCE_DIRs (the narration and interface texts of all
languages: *.json, *.cpp, *.h) is kept, and with them whatever a parent may type for a child's
name: ASCII, Latin-1, Latin Extended-A and basic Cyrillic, and in the Hangul font the jamo and
the 2,350 syllables of everyday Korean (KS X 1001). Andika (for beginning readers) keeps the
Latin and Cyrillic; NanumGothic keeps the same plus the Hangul, so a Korean line drawn in it is
whole. Both are under the SIL Open Font License, whose reserved font
names a reduced font may not carry: they become "Wheelix Reader" and "Wheelix Hangul", with
their copyright and licence kept, and the licence is written beside them.
"""
import os
import sys

import logging

from fontTools import subset
from fontTools.ttLib import TTFont

TYPED = set(range(0x20, 0x7F)) | set(range(0xA0, 0x180)) | set(range(0x400, 0x460))


def everyday_hangul():
    """The compatibility jamo and the syllables of KS X 1001, the set Korean names are written
    in: its two-byte rows 0xB0-0xC8 are exactly those syllables."""
    chars = set(range(0x3131, 0x318F))
    for lead in range(0xB0, 0xC9):
        for trail in range(0xA1, 0xFF):
            try:
                chars.add(ord(bytes([lead, trail]).decode("euc_kr")))
            except UnicodeDecodeError:
                pass
    return chars

TEXT_FILES = (".json", ".cpp", ".h")
SKIP_DIRS = {".git", "tests", "fixtures"}

# (source font candidates, new family, style, file name, keeps Hangul)
FONTS = [
    (["/usr/share/fonts/truetype/andika/Andika-Regular.ttf"],
     "Wheelix Reader", "Regular", "WheelixReader-Regular.ttf", False),
    (["/usr/share/fonts/truetype/andika/Andika-Bold.ttf"],
     "Wheelix Reader", "Bold", "WheelixReader-Bold.ttf", False),
    (["/usr/share/fonts/truetype/nanum/NanumGothic.ttf"],
     "Wheelix Hangul", "Regular", "WheelixHangul-Regular.ttf", True),
    (["/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
      "/usr/share/fonts/truetype/nanum/NanumGothic.ttf"],
     "Wheelix Hangul", "Bold", "WheelixHangul-Bold.ttf", True),
]
LICENCES = {
    "Wheelix Reader": ("Andika", "/usr/share/doc/fonts-sil-andika/copyright"),
    "Wheelix Hangul": ("NanumGothic", "/usr/share/doc/fonts-nanum/copyright"),
}


def is_hangul(cp):
    return 0x1100 <= cp <= 0x11FF or 0x3130 <= cp <= 0x318F or 0xAC00 <= cp <= 0xD7AF


def text_characters(roots):
    chars = set()
    for root in roots:
        for folder, dirs, files in os.walk(root):
            dirs[:] = [d for d in dirs if d not in SKIP_DIRS and not d.startswith("build")]
            for name in files:
                if name.endswith(TEXT_FILES):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        chars.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return chars


def rename(font, family, style, source_family):
    full = f"{family} {style}" if style != "Regular" else family
    ps = f"{family.replace(' ', '')}-{style}"
    names = font["name"]
    # Typographic family names would still say the reserved name.
    names.removeNames(nameID=16)
    names.removeNames(nameID=17)
    for rec in list(names.names):
        if rec.nameID in (1, 3, 4, 6):
            value = {1: family, 3: f"{ps};wheelix", 4: full, 6: ps}[rec.nameID]
            names.setName(value, rec.nameID, rec.platformID, rec.platEncID, rec.langID)
        elif rec.nameID == 2:
            names.setName(style, 2, rec.platformID, rec.platEncID, rec.langID)
    names.setName(f"Reduced from {source_family} to the characters Wheelix shows.", 10, 3, 1,
                  0x409)
    if "CFF " in font:
        font["CFF "].cff.fontNames = [ps]


def licence_text(font, source_family, doc):
    names = font["name"]
    lines = [f"Derived from {source_family}: reduced to the characters Wheelix shows and renamed,",
             "as its licence asks of a modified font.", ""]
    for nid in (0, 13, 14):
        rec = names.getName(nid, 3, 1, 0x409) or names.getName(nid, 1, 0, 0)
        if rec:
            lines += [rec.toUnicode(), ""]
    if os.path.exists(doc):
        with open(doc, encoding="utf-8", errors="replace") as f:
            lines += ["", f.read()]
    return "\n".join(lines)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, roots = sys.argv[1], sys.argv[2:]
    # The tables only a font editor reads are dropped, as they should be: no need to say so.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    os.makedirs(out, exist_ok=True)
    used = text_characters(roots)
    latin = TYPED | {c for c in used if not is_hangul(c)}
    hangul = latin | {c for c in used if is_hangul(c)} | everyday_hangul()
    licences = {}
    for candidates, family, style, file_name, with_hangul in FONTS:
        src = next((p for p in candidates if os.path.exists(p)), None)
        if not src:
            sys.exit(f"subset_fonts: none of {candidates} exists (install the font packages: "
                     "scripts/install-deps.sh)")
        opts = subset.Options()
        opts.layout_features = ["*"]
        opts.name_IDs = ["*"]
        opts.name_languages = ["*"]
        opts.notdef_outline = True
        opts.recalc_bounds = True
        opts.drop_tables += ["DSIG"]
        font = TTFont(src)
        sub = subset.Subsetter(opts)
        sub.populate(unicodes=sorted(hangul if with_hangul else latin))
        sub.subset(font)
        source_family = LICENCES[family][0]
        rename(font, family, style, source_family)
        tmp = os.path.join(out, file_name + ".tmp")
        font.save(tmp)
        os.replace(tmp, os.path.join(out, file_name))
        licences.setdefault(family, licence_text(font, source_family, LICENCES[family][1]))
    for family, text in licences.items():
        with open(os.path.join(out, family.replace(" ", "") + "-LICENSE.txt"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
