#!/usr/bin/env python3
"""Writes Letters.dat: 26 lines of look-alikes, A to Z, in Windows-1252 with CR LF.

Each line ends with a space: the last piece of a line is never picked, so the empty
piece after that space keeps every real look-alike in play."""
import pathlib

LOOK_ALIKES = [
    "A a 4 @ À Á Â Ã Ä Å à á â ã ä å /\\ /-\\ ª",
    "B b 8 ß |3 13 |}",
    "C c Ç ç ¢ © ( <",
    "D d Ð |) |> cl [)",
    "E e 3 € È É Ê Ë è é ê ë £",
    "F f ƒ |= ph |#",
    "G g 6 9 & (_+",
    "H h # |-| }{ ]-[",
    "I i 1 ! | Ì Í Î Ï ì í î ï",
    "J j _| ¿ ] _) ;",
    "K k |< |{ X |( ]<",
    "L l 1 | £ |_ ¬",
    "M m |\\/| /\\/\\ ^^ |v|",
    "N n Ñ ñ |\\| /\\/",
    "O o 0 Ò Ó Ô Õ Ö Ø ò ó ô õ ö ø ° ()",
    "P p |> þ Þ ¶ |°",
    "Q q 9 (,) 0_ O, &",
    "R r ® |2 |? 12",
    "S s 5 $ § Š š",
    "T t 7 + † ']['",
    "U u Ù Ú Û Ü ù ú û ü µ |_|",
    "V v \\/ |/ \\| ¥",
    "W w \\/\\/ vv \\^/ |/\\|",
    "X x × >< }{ )(",
    "Y y ¥ Ý ý ÿ Ÿ `/",
    "Z z 2 Ž ž ~/_",
]

def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "Letters.dat"
    lines = []
    for text in LOOK_ALIKES:
        lines.append((text + " ").encode("cp1252") + b"\r\n")
    assert len(lines) == 26
    out.write_bytes(b"".join(lines))

if __name__ == "__main__":
    main()
