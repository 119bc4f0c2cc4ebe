#!/usr/bin/env python3
"""For tst_styles: reads code points (hex, one a line) and prints each one's Unicode
name, or nothing for one without. With --stand-ins, prints the recipe's named stand-ins
instead, one "style<TAB>letter<TAB>look-alike" a line; with --not-in-mixed, the styles
that Mixed leaves out, one a line."""
import pathlib
import sys
import unicodedata

if sys.argv[1:] in (["--stand-ins"], ["--not-in-mixed"]):
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "resources" / "recipe"))
    import styles
    if sys.argv[1] == "--stand-ins":
        for (style, letter), piece in styles.STAND_INS.items():
            print(f"{style}\t{letter}\t{piece}")
    else:
        for style in sorted(styles.NOT_IN_MIXED):
            print(style)
else:
    for line in sys.stdin:
        print(unicodedata.name(chr(int(line, 16)), ""))
