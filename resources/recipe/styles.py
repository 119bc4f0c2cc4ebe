#!/usr/bin/env python3
"""Writes styles/*.dat: one UTF-8 letter file per style, 52 lines (A-Z, then a-z), and
ten more (0-9) for a style that has digits. A style that is read right to left (Upside
Down, Mirrored) has a 63rd line, "right-to-left", after the digits' lines; an enclosed
style's 63rd line, "accents-as-typed", keeps letters with diacritics as they were typed.
With --check, writes nothing and fails unless the shipped files are what it writes.

Each line holds the letter's look-alikes in that style and ends with a space: the last
piece of a line is never picked, so the empty piece after that space keeps every real
look-alike in play. Mixed gathers, for each letter, the look-alikes of all the other
styles and of Letters.dat, so every variant mixes styles.

The mathematical alphabets run in blocks of 26 from a first capital and a first small
letter, except for the letters that Unicode had already encoded in the Letterlike
Symbols block before the mathematical ones: those positions are holes, and the letter
lives at the older code point given below."""
import pathlib
import random
import string
import sys
import unicodedata

UPPER = string.ascii_uppercase
LOWER = string.ascii_lowercase
DIGITS = string.digits
DIGIT_NAMES = ["ZERO", "ONE", "TWO", "THREE", "FOUR", "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"]
SYMBOLS = UPPER + LOWER + DIGITS


def block(first_capital, first_small, holes=None):
    """A mathematical alphabet: 52 single characters, with its holes filled."""
    holes = holes or {}
    capitals = [holes.get(c, chr(first_capital + i)) for i, c in enumerate(UPPER)]
    smalls = [holes.get(c, chr(first_small + i)) for i, c in enumerate(LOWER)]
    return [[c] for c in capitals + smalls]


def capitals_only(first_capital):
    """An alphabet with capitals only: the small letters take the capitals too."""
    capitals = [[chr(first_capital + i)] for i in range(26)]
    return capitals + capitals


def from_letters(capitals, smalls):
    return [[c] for c in capitals] + [[c] for c in smalls]


def combining(mark):
    """Every letter and digit followed by one combining mark."""
    return [[c + mark] for c in SYMBOLS]


def digits(zero, one=None):
    """Ten digit lines from a run starting at zero, or at one with zero apart (None for a
    zero Unicode lacks: its line stays empty, and 0 stays as it is)."""
    if one is None:
        return [[chr(zero + i)] for i in range(10)]
    return [[chr(zero)] if zero else []] + [[chr(one + i)] for i in range(9)]


SCRIPT_HOLES = {"B": "\u212C", "E": "\u2130", "F": "\u2131", "H": "\u210B", "I": "\u2110",
                "L": "\u2112", "M": "\u2133", "R": "\u211B",
                "e": "\u212F", "g": "\u210A", "o": "\u2134"}
FRAKTUR_HOLES = {"C": "\u212D", "H": "\u210C", "I": "\u2111", "R": "\u211C", "Z": "\u2128"}
DOUBLE_STRUCK_HOLES = {"C": "\u2102", "H": "\u210D", "N": "\u2115", "P": "\u2119",
                       "Q": "\u211A", "R": "\u211D", "Z": "\u2124"}

# Small capitals; there is none for X, whose small letter looks the part.
SMALL_CAPITALS = "\u1D00\u0299\u1D04\u1D05\u1D07\uA730\u0262\u029C\u026A\u1D0A\u1D0B\u029F\u1D0D" \
                 "\u0274\u1D0F\u1D18\u01EB\u0280\uA731\u1D1B\u1D1C\u1D20\u1D21x\u028F\u1D22"

# Turned letters for Upside Down, reversed ones for Mirrored: the nick is read upside
# down or in a mirror, so it is written right to left too. Where Unicode has the turned or
# reversed letter its name says so (the check asks for it); every other entry is a
# stand-in, listed with why in STAND_INS below.
UPSIDE_DOWN_CAPITALS = "\u2200\uA4ED\u0186\uA4F7\u018E\u2132\u2141HI\uA4E9\uA4D8\u2142WNO" \
                       "\u0500\u038C\uA4E4S\uA4D5\uA4F5\u039BMX\u2144Z"
UPSIDE_DOWN_SMALLS = "\u0250q\u0254p\u01DD\u025F\u0183\u0265\u1D09\u027E\u029El\u026Fuodb" \
                     "\u0279s\u0287n\u028C\u028Dx\u028Ez"
# 0 and 8 read the same turned; Unicode's turned 2 and 3 are in none of the style's faces,
# and 7 has no look-alike there, so 0, 2, 7 and 8 stay as they are.
UPSIDE_DOWN_DIGITS = [[], ["\u0196"], [], ["\u0190"], ["\u152D"], ["\u03DB"], ["9"], [], [], ["6"]]
MIRRORED_CAPITALS = "A\uA4ED\u2183\uA4F7\u018E\uA7FB\u04D8HI\u10B1\uA4D8\u2143M\u0418O" \
                    "\uA7FC\u03D8\u042F\uA644TUVWXY\u01B8"
MIRRORED_SMALLS = "\u0252d\u2184b\u0258\u0287\u03F1\u029Ci\u012F\u029Elm\u1D0Eoqp" \
                  "\u027F\uA645\u0248\u03C5vwx\u03B3\u01B9"

# Superscript: the modifier letters. Unicode's modifier capitals C, F and Q and small q
# (U+A7F2-A7F4, U+107A5) are in no declared font, and there are no modifier capitals S, X,
# Y and Z: the small modifier letter stands in, and Canadian syllabics KE for q.
SUPERSCRIPT_CAPITALS = "\u1D2C\u1D2E\u1D9C\u1D30\u1D31\u1DA0\u1D33\u1D34\u1D35\u1D36\u1D37\u1D38" \
                       "\u1D39\u1D3A\u1D3C\u1D3E\u146B\u1D3F\u02E2\u1D40\u1D41\u2C7D\u1D42\u02E3\u02B8\u1DBB"
SUPERSCRIPT_SMALLS = "\u1D43\u1D47\u1D9C\u1D48\u1D49\u1DA0\u1D4D\u02B0\u2071\u02B2\u1D4F\u02E1\u1D50" \
                     "\u207F\u1D52\u1D56\u146B\u02B3\u02E2\u1D57\u1D58\u1D5B\u02B7\u02E3\u02B8\u1DBB"
SUPERSCRIPT_DIGITS = [["\u2070"], ["\u00B9"], ["\u00B2"], ["\u00B3"]] + [[chr(0x2074 + i)] for i in range(6)]

# Zalgo: each letter and digit with one to three marks above and one to three below,
# drawn from the marks DejaVu Sans has (the style's face); many different entries a line,
# so that no two picks look alike. A fixed seed keeps the file the same from run to run.
ZALGO_ABOVE = [chr(c) for c in list(range(0x0300, 0x0315)) + [0x033D, 0x033E, 0x033F, 0x0346, 0x034A,
                                                               0x034B, 0x034C, 0x0351, 0x0352, 0x0357]]
ZALGO_BELOW = [chr(c) for c in [0x0316, 0x0317, 0x0318, 0x0319, 0x031C, 0x031D, 0x031E, 0x031F, 0x0320,
                                0x0323, 0x0324, 0x0325, 0x0326, 0x0329, 0x032A, 0x032B, 0x032C, 0x032D,
                                0x032E, 0x032F, 0x0330, 0x0331, 0x0333, 0x0339, 0x033A, 0x033B, 0x033C,
                                0x0347, 0x0348, 0x0349, 0x034D, 0x034E, 0x0353, 0x035A]]
ZALGO_ENTRIES = 24


def zalgo():
    pick = random.Random(17)
    lines = []
    for symbol in SYMBOLS:
        entries = []
        while len(entries) < ZALGO_ENTRIES:
            entry = symbol + "".join(pick.sample(ZALGO_ABOVE, pick.randint(1, 3))) \
                           + "".join(pick.sample(ZALGO_BELOW, pick.randint(1, 3)))
            if entry not in entries:
                entries.append(entry)
        lines.append(entries)
    return lines


STYLES = {
    "Bold": block(0x1D400, 0x1D41A) + digits(0x1D7CE),
    "Italic": block(0x1D434, 0x1D44E, {"h": "\u210E"}),
    "Bold Italic": block(0x1D468, 0x1D482),
    "Script": block(0x1D49C, 0x1D4B6, SCRIPT_HOLES),
    "Bold Script": block(0x1D4D0, 0x1D4EA),
    "Fraktur": block(0x1D504, 0x1D51E, FRAKTUR_HOLES),
    "Bold Fraktur": block(0x1D56C, 0x1D586),
    "Double-struck": block(0x1D538, 0x1D552, DOUBLE_STRUCK_HOLES) + digits(0x1D7D8),
    "Sans-serif": block(0x1D5A0, 0x1D5BA) + digits(0x1D7E2),
    "Sans-serif Bold": block(0x1D5D4, 0x1D5EE) + digits(0x1D7EC),
    "Sans-serif Italic": block(0x1D608, 0x1D622),
    "Sans-serif Bold Italic": block(0x1D63C, 0x1D656),
    "Monospace": block(0x1D670, 0x1D68A) + digits(0x1D7F6),
    "Circled": block(0x24B6, 0x24D0) + digits(0x24EA, 0x2460),
    "Negative Circled": capitals_only(0x1F150) + digits(0x24FF, 0x2776),
    "Squared": capitals_only(0x1F130),
    "Parenthesized": [[chr(0x1F110 + i)] for i in range(26)] + [[chr(0x249C + i)] for i in range(26)]
                     + digits(None, 0x2474),
    "Fullwidth": block(0xFF21, 0xFF41) + digits(0xFF10),
    "Small Capitals": from_letters(SMALL_CAPITALS, SMALL_CAPITALS),
    "Strikethrough": combining("\u0336"),
    "Underlined": combining("\u0332"),
    "Upside Down": from_letters(UPSIDE_DOWN_CAPITALS, UPSIDE_DOWN_SMALLS) + UPSIDE_DOWN_DIGITS,
    "Negative Squared": capitals_only(0x1F170),
    "Superscript": from_letters(SUPERSCRIPT_CAPITALS, SUPERSCRIPT_SMALLS) + SUPERSCRIPT_DIGITS,
    "Zalgo": zalgo(),
    "Mirrored": from_letters(MIRRORED_CAPITALS, MIRRORED_SMALLS),
}

# Styles read right to left: the program writes the nick backwards.
RIGHT_TO_LEFT = {"Upside Down": "TURNED", "Mirrored": "REVERSED"}
RIGHT_TO_LEFT_LINE = "right-to-left"
# The enclosed styles: no font the program declares puts a mark on the letter inside the
# circle, square or brackets (it lands beside it, or over the enclosure), so a letter
# with diacritics stays as typed there.
ACCENTS_AS_TYPED = {"Circled", "Negative Circled", "Squared", "Negative Squared", "Parenthesized"}
ACCENTS_AS_TYPED_WORD = "accents-as-typed"
# Mixed leaves out the styles read right to left (forwards their letters read as other
# letters: q for b) and Zalgo (its many entries a letter would crowd out the others).
NOT_IN_MIXED = set(RIGHT_TO_LEFT) | {"Zalgo"}


def read_letters_dat(path):
    """The look-alikes of Letters.dat, slot by slot, without the empty last piece."""
    text = path.read_bytes().decode("cp1252")
    lines = text.replace("\r\n", "\r").split("\r")[:26]
    return [[p for p in line.split(" ") if p] for line in lines]


def mixed(letters_dat):
    lines = []
    for n in range(62):
        seen = []
        for name in sorted(set(STYLES) - NOT_IN_MIXED):
            for piece in (STYLES[name][n] if n < len(STYLES[name]) else []):
                if piece not in seen:
                    seen.append(piece)
        for piece in (letters_dat[n % 26] if n < 52 else []):
            if piece not in seen:
                seen.append(piece)
        lines.append(seen)
    return lines


# Look-alikes that are not the letter's own form in Unicode, each with why it stands in.
STAND_INS = {
    # Unicode has no small capital X; the small letter looks the part.
    ("Small Capitals", "X"): "x", ("Small Capitals", "x"): "x",
    # The small capital Q (U+A7AF) is too new for the fonts; o with ogonek looks like it.
    ("Small Capitals", "Q"): "\u01EB", ("Small Capitals", "q"): "\u01EB",
    # Italic h is PLANCK CONSTANT, the hole of the italic alphabet.
    ("Italic", "h"): "\u210E",
}


def name_stand_ins(style, letters, table):
    for letter in letters:
        STAND_INS[(style, letter)] = table[SYMBOLS.index(letter)]


UPSIDE_DOWN_TABLE = UPSIDE_DOWN_CAPITALS + UPSIDE_DOWN_SMALLS + "0123456789"
MIRRORED_TABLE = MIRRORED_CAPITALS + MIRRORED_SMALLS + "0123456789"
SUPERSCRIPT_TABLE = SUPERSCRIPT_CAPITALS + SUPERSCRIPT_SMALLS + "0123456789"
# Letters that read the same turned, or turned become another letter.
name_stand_ins("Upside Down", "HINOSXZlosxz" "MWbdnpqu", UPSIDE_DOWN_TABLE)
# Letters of other scripts and symbols that look like the turned letter: for all,
# Lisu letters, open o, reversed E (a turned E looks the same), Komi de, omicron with
# tonos, lambda, dotless j with stroke, b with topbar, r with fishhook.
name_stand_ins("Upside Down", "ABCDEJKPQRTUVcfgj", UPSIDE_DOWN_TABLE)
STAND_INS[("Upside Down", "1")] = "\u0196"  # capital iota
STAND_INS[("Upside Down", "3")] = "\u0190"  # open E
STAND_INS[("Upside Down", "4")] = "\u152D"  # Canadian syllabics YA
STAND_INS[("Upside Down", "5")] = "\u03DB"  # small stigma
STAND_INS[("Upside Down", "6")] = "9"
STAND_INS[("Upside Down", "9")] = "6"
# Letters that read the same in a mirror, or mirrored become another letter.
name_stand_ins("Mirrored", "AHIMOTUVWXYilmovwx" "bdpq", MIRRORED_TABLE)
# Look-alikes of the reversed letter from other scripts and sets: Lisu, the reversed
# Roman numeral C, schwa, Georgian san, Cyrillic i, ya and reversed dze, archaic koppa,
# ezh reversed, turned alpha, rho, small capital H, i with ogonek, turned k and t,
# r with fishhook, J with stroke, upsilon, gamma; epigraphic F and P are capitals with no
# CAPITAL in their names.
name_stand_ins("Mirrored", "BCDFGJKNPQRSZafghjkrstuyz", MIRRORED_TABLE)
# The superscript stand-ins named above the table.
name_stand_ins("Superscript", "CFQSXYZq", SUPERSCRIPT_TABLE)

# Styles whose every letter, capital or small, is the capital form.
CAPITALS_ONLY = ("Negative Circled", "Squared", "Negative Squared")
COMBINING = {"Strikethrough": "\u0336", "Underlined": "\u0332"}


def stands_for(name, letter, piece):
    """Why the piece is not a form of the letter (or digit) in this style, or None when it
    is."""
    stand_in = STAND_INS.get((name, letter))
    if stand_in is not None:
        return None if piece == stand_in else "not the named stand-in " + stand_in
    if name in COMBINING:
        return None if piece == letter + COMBINING[name] else "not the letter with its mark"
    if name == "Zalgo":
        marks = piece[1:]
        above = sum(m in ZALGO_ABOVE for m in marks)
        below = sum(m in ZALGO_BELOW for m in marks)
        fine = piece[0] == letter and 1 <= above <= 3 and 1 <= below <= 3 and above + below == len(marks)
        return None if fine else "not the letter with one to three marks above and below"
    if len(piece) != 1:
        return "more than one character"
    if piece in SYMBOLS:
        return "a plain ASCII letter or digit"
    char_name = unicodedata.name(piece)
    if letter in DIGITS:
        # DIGIT ZERO, SUPERSCRIPT ZERO ...
        wanted = DIGIT_NAMES[int(letter)]
        return None if char_name.endswith(" " + wanted) else char_name + " is not " + wanted
    if name in RIGHT_TO_LEFT and RIGHT_TO_LEFT[name] not in char_name.split():
        return char_name + " is not " + RIGHT_TO_LEFT[name]
    # A mathematical, enclosed, fullwidth or letterlike letter names the letter it
    # stands for, and its case.
    if not char_name.endswith(" " + letter.upper()):
        return char_name + " is not " + letter
    case = "CAPITAL" if letter.isupper() or name in CAPITALS_ONLY else "SMALL"
    if case not in char_name:
        return char_name + " is not " + case
    if name == "Small Capitals" and "SMALL CAPITAL" not in char_name:
        return char_name + " is not a small capital"
    return None


def check(name, lines):
    # The letters, and the digits where the style has them; a digit Unicode lacks keeps
    # an empty line.
    assert len(lines) in (52, 62), name
    for n, pieces in enumerate(lines):
        assert (pieces or n >= 52) and all(pieces), (name, n)
        assert len(set(pieces)) == len(pieces), (name, n, "the same look-alike twice")
        letter = SYMBOLS[n]
        for piece in pieces:
            assert " " not in piece and "\r" not in piece, (name, n, piece)
            for ch in piece:
                # Every character must be an assigned one with a name (combining marks too).
                assert unicodedata.name(ch, ""), (name, n, hex(ord(ch)))
            if name != "Mixed":
                why = stands_for(name, letter, piece)
                assert why is None, (name, letter, piece, why)


def style_files(resources):
    """The text of every style file, by file name."""
    styles = dict(STYLES)
    styles["Mixed"] = mixed(read_letters_dat(resources / "Letters.dat"))
    files = {}
    for name, lines in styles.items():
        check(name, lines)
        # A line with nothing to pick stays empty: a lone space would be one empty piece,
        # which would make the character vanish.
        text = "".join((" ".join(pieces) + " " if pieces else "") + "\r\n" for pieces in lines)
        words = ([RIGHT_TO_LEFT_LINE] if name in RIGHT_TO_LEFT else []) + \
                ([ACCENTS_AS_TYPED_WORD] if name in ACCENTS_AS_TYPED else [])
        if words:
            text += "\r\n" * (62 - len(lines)) + " ".join(words) + "\r\n"
        files[name + ".dat"] = text.encode("utf-8")
    return files


def main():
    resources = pathlib.Path(__file__).resolve().parent.parent
    out = resources / "styles"
    files = style_files(resources)
    if sys.argv[1:] == ["--check"]:
        # The checks above passed; the shipped files must be what the recipe writes.
        shipped = {p.name: p.read_bytes() for p in out.glob("*.dat")}
        stale = sorted(n for n in files.keys() | shipped.keys() if files.get(n) != shipped.get(n))
        if stale:
            sys.exit("styles.py: not as the recipe writes them (run it): " + ", ".join(stale))
        return
    out.mkdir(exist_ok=True)
    for old in out.glob("*.dat"):
        old.unlink()
    for file_name, data in files.items():
        (out / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
