#!/usr/bin/env bash
# Builds the Debian package twice through scripts/package, from two copies of the
# sources in folders of different names and depths, the second also with another umask,
# time zone and locale. Without the test suite at build time: it runs on its own already.
# Usage: build-twice.sh SOURCE_DIR OUT_DIR   (the builds land in OUT_DIR/a and OUT_DIR/b/second)
set -euo pipefail
source="$1" out="$2"
rm -rf "$out"
mkdir -p "$out"
export DEB_BUILD_OPTIONS=nocheck
"$source/scripts/package" "$out/a" >/dev/null
(umask 0002 && TZ=Pacific/Chatham LC_ALL=C.UTF-8 "$source/scripts/package" "$out/b/second" >/dev/null)
echo "package: built twice in $out"
