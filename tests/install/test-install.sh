#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result: the files in their
# places, the link in bin resolving to the real program with Letters.dat, the styles and
# the targets beside it, the launcher and metadata valid, and the installed program starting.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=net.quenfrey.Zorbel2
lib=$(cd "$prefix" && ls -d lib*/zorbel2 | head -n 1)
for f in "$lib/Zorbel2" "$lib/Letters.dat" bin/zorbel2 \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/16x16/apps/$id.png" "share/icons/hicolor/32x32/apps/$id.png" \
         "share/icons/hicolor/64x64/apps/$id.png"; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
[ -L "$prefix/bin/zorbel2" ] || fail "bin/zorbel2 is not a link"
real=$(readlink -f "$prefix/bin/zorbel2")
[ "$real" = "$(readlink -f "$prefix/$lib/Zorbel2")" ] || fail "bin/zorbel2 resolves to $real"
[ -f "$(dirname "$real")/Letters.dat" ] || fail "no Letters.dat beside the real program"
cmp -s "$prefix/$lib/Letters.dat" "$(dirname "$0")/../../resources/Letters.dat" || fail "Letters.dat changed on install"

# The shipped styles and targets beside the installed program, unchanged and no more.
shipped() { # folder pattern
  local from="$(dirname "$0")/../../resources/$1" count=0
  for f in "$from"/$2; do
    cmp -s "$f" "$prefix/$lib/$1/$(basename "$f")" || fail "$1: $(basename "$f") missing or changed on install"
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] || fail "no shipped $1 to check"
  [ "$(ls "$prefix/$lib/$1" | wc -l)" -eq "$count" ] || fail "installed $1 differ in number from the shipped ones"
  echo "$count"
}
shipped styles '*.dat' >/dev/null
viewers=$(shipped viewers '*.viewer')
count=$(shipped targets '*.target')
# The installed program reads them.
listed=$(XDG_DATA_HOME="$prefix/data" "$prefix/bin/zorbel2" --list-targets | wc -l)
[ "$listed" -eq "$count" ] || fail "the installed program lists $listed targets, not $count"
# The shipped viewer systems, and this computer after them.
listed=$(XDG_DATA_HOME="$prefix/data" "$prefix/bin/zorbel2" --list-viewers | wc -l)
[ "$listed" -eq $((viewers + 1)) ] || fail "the installed program lists $listed viewer systems, not $((viewers + 1))"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry invalid"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || { appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; fail "metainfo invalid"; }
fi

# Started through its launcher's command, the program keeps running until stopped.
export XDG_CONFIG_HOME="$prefix/config" QT_QPA_PLATFORM=offscreen
status=0
timeout 3 "$prefix/bin/zorbel2" >/dev/null 2>&1 || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended by itself (status $status)"
grep -q '^NumTimes=1' "$prefix/config/Zorbel2/Zorbel2.ini" || fail "the installed program did not start up"
echo "install: all checks passed"
