#!/usr/bin/env bash
# Builds the Debian package twice: through scripts/package from a copy of the work tree,
# and from the source package that made, unpacked in a folder of another name and depth
# as a rebuilder would, with another umask, time zone and locale. Without the test suite
# at build time: it runs on its own already.
# Usage: build-twice.sh SOURCE_DIR OUT_DIR   (the packages land in OUT_DIR/a and OUT_DIR/b/second)
set -euo pipefail
source="$1" out="$2"
rm -rf "$out"
mkdir -p "$out/b/second"
export DEB_BUILD_OPTIONS=nocheck
"$source/scripts/package" "$out/a" >/dev/null

second="$out/b/second"
cp "$out"/a/zorbel2_*.dsc "$out"/a/zorbel2_*.orig.tar.* "$out"/a/zorbel2_*.debian.tar.* "$second/"
(cd "$second" && dpkg-source --extract zorbel2_*.dsc >/dev/null 2>&1) || { echo "FAIL: the source package does not unpack" >&2; exit 1; }
(cd "$second"/zorbel2-*/ && umask 0002 && TZ=Pacific/Chatham LC_ALL=C.UTF-8 \
  dpkg-buildpackage -us -uc -b -j"$(nproc)") >"$second/build.log" 2>&1 ||
  { tail -n 60 "$second/build.log" >&2; echo "FAIL: the build from the source package failed" >&2; exit 1; }
echo "package: built twice in $out"
