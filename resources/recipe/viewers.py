#!/usr/bin/env python3
"""Writes viewers/*.viewer: one file per phone system, the code points its own fonts draw,
named as people know the system ("Android 8.0", "iOS 17"), from the coverage data in
coverage/ beside this recipe (see its README for the source and its licence).
With --check, writes nothing and fails unless the shipped files are what it writes.

Android is known by its version, not its API level. The iOS data has each major version
at .0, and iOS 18 also at 18.5, which dropped some code points that 18.0 had: "iOS 18"
holds what both draw, so a name that shows on it shows on every iOS 18 the data knows."""
import pathlib
import re
import sys

ANDROID = {21: "5.0", 22: "5.1", 23: "6.0", 24: "7.0", 25: "7.1", 26: "8.0", 27: "8.1", 28: "9",
           29: "10", 30: "11", 31: "12", 32: "12L", 33: "13", 34: "14", 35: "15", 36: "16"}
IOS = {"12": ["12.0"], "13": ["13.0"], "14": ["14.0"], "15": ["15.0"], "16": ["16.0"],
       "17": ["17.0"], "18": ["18.0", "18.5"]}
SOURCE = "glyph lists of CodePointCoverage by Aaron Madlon-Kay, commit 8273539 (MIT licence)"
RANGES_A_LINE = 8

HEADER = re.compile(r"^# .* \((\d+) code points, (\d+) ranges\)$")
ITEM = re.compile(r"^([0-9A-F]{4,6})(?:-([0-9A-F]{4,6}))?$")


def read_ranges(path):
    """The code points of one coverage file, as a set; checks its totals line."""
    lines = path.read_text(encoding="utf-8").splitlines()
    header = HEADER.match(lines[0])
    if not header:
        sys.exit(f"{path}: line 1: no totals")
    points = set()
    ranges = 0
    last = -1
    for number, line in enumerate(lines[1:], start=2):
        item = ITEM.match(line)
        if not item:
            sys.exit(f"{path}: line {number}: not a code point or range: {line!r}")
        first = int(item.group(1), 16)
        end = int(item.group(2) or item.group(1), 16)
        if first <= last or end < first or end > 0x10FFFF:
            sys.exit(f"{path}: line {number}: out of order or beyond Unicode: {line}")
        points.update(range(first, end + 1))
        ranges += 1
        last = end
    if (len(points), ranges) != (int(header.group(1)), int(header.group(2))):
        sys.exit(f"{path}: the totals line does not match the ranges")
    return points


def as_ranges(points):
    ordered = sorted(points)
    ranges = []
    for p in ordered:
        if ranges and ranges[-1][1] == p - 1:
            ranges[-1][1] = p
        else:
            ranges.append([p, p])
    return ranges


def viewer_file(name, source, points):
    items = [f"{a:04X}" if a == b else f"{a:04X}-{b:04X}" for a, b in as_ranges(points)]
    out = [f"# The code points the fonts of {name} draw ({len(points)}); anything else shows",
           "# as a box there. Made by resources/recipe/viewers.py; the data's licence is in",
           "# resources/recipe/coverage/README.md.",
           f"name: {name}",
           f"source: {source}"]
    for k in range(0, len(items), RANGES_A_LINE):
        out.append("shows: " + " ".join(items[k:k + RANGES_A_LINE]))
    return ("\n".join(out) + "\n").encode("utf-8")


def viewer_files(coverage):
    files = {}
    for level, version in ANDROID.items():
        name = f"Android {version}"
        points = read_ranges(coverage / f"android-{level}.ranges")
        files[name + ".viewer"] = viewer_file(name, f"{SOURCE}, API level {level}", points)
    for version, releases in IOS.items():
        name = f"iOS {version}"
        points = None
        for release in releases:
            these = read_ranges(coverage / f"ios-{release}.ranges")
            points = these if points is None else points & these
        drawn_by = " and ".join(releases)
        what = f"iOS {drawn_by}" + (" (what all of them draw)" if len(releases) > 1 else "")
        files[name + ".viewer"] = viewer_file(name, f"{SOURCE}, {what}", points)
    # Every file of the data is used.
    used = {f"android-{level}.ranges" for level in ANDROID}
    used |= {f"ios-{r}.ranges" for releases in IOS.values() for r in releases}
    unused = sorted(p.name for p in coverage.glob("*.ranges") if p.name not in used)
    if unused:
        sys.exit("coverage files no system is made from: " + ", ".join(unused))
    return files


def main():
    resources = pathlib.Path(__file__).resolve().parent.parent
    out = resources / "viewers"
    files = viewer_files(resources / "recipe" / "coverage")
    if sys.argv[1:] == ["--check"]:
        shipped = {p.name: p.read_bytes() for p in out.glob("*.viewer")}
        stale = sorted(n for n in files.keys() | shipped.keys() if files.get(n) != shipped.get(n))
        if stale:
            sys.exit("viewers/ differs from the recipe's output: " + ", ".join(stale))
        print(f"{len(files)} viewer systems are as the recipe writes them")
        return
    if sys.argv[1:]:
        sys.exit("usage: viewers.py [--check]")
    out.mkdir(exist_ok=True)
    for old in out.glob("*.viewer"):
        if old.name not in files:
            old.unlink()
    for name, data in files.items():
        (out / name).write_bytes(data)
    print(f"wrote {len(files)} viewer systems to {out}")


if __name__ == "__main__":
    main()
