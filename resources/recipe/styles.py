#!/usr/bin/env python3
"""Writes styles/*.dat: one UTF-8 letter file per style, 52 lines (A-Z, then a-z), and
ten more (0-9) for a style that has digits.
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
}


def read_letters_dat(path):
    """The look-alikes of Letters.dat, slot by slot, without the empty last piece."""
    text = path.read_bytes().decode("cp1252")
    lines = text.replace("\r\n", "\r").split("\r")[:26]
    return [[p for p in line.split(" ") if p] for line in lines]


def mixed(letters_dat):
    lines = []
    for n in range(62):
        seen = []
        for name in sorted(STYLES):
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

# Styles whose every letter, capital or small, is the capital form.
CAPITALS_ONLY = ("Negative Circled", "Squared")
COMBINING = {"Strikethrough": "\u0336", "Underlined": "\u0332"}


def stands_for(name, letter, piece):
    """Why the piece is not a form of the letter (or digit) in this style, or None when it
    is."""
    stand_in = STAND_INS.get((name, letter))
    if stand_in is not None:
        return None if piece == stand_in else "not the named stand-in " + stand_in
    if name in COMBINING:
        return None if piece == letter + COMBINING[name] else "not the letter with its mark"
    if len(piece) != 1:
        return "more than one character"
    if piece in SYMBOLS:
        return "a plain ASCII letter or digit"
    char_name = unicodedata.name(piece)
    if letter in DIGITS:
        wanted = "DIGIT " + DIGIT_NAMES[int(letter)]
        return None if char_name.endswith(" " + wanted) else char_name + " is not " + wanted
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
