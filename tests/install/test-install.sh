#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result: the program in bin,
# Letters.dat, the styles and the targets in share/zorbel2 and read from there by the
# installed program (also when it is started through a link), the README, the manual
# page, the shell completions, the icons, the launcher and metadata valid, and the
# installed program starting.
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
id=net.quenfrey.Zorbel2
data=share/zorbel2
for f in bin/zorbel2 "$data/Letters.dat" \
         "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$id.svg" \
         share/doc/zorbel2/README.md share/man/man1/zorbel2.1 \
         share/bash-completion/completions/zorbel2 share/zsh/vendor-completions/_zorbel2 \
         share/fish/vendor_completions.d/zorbel2.fish; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done
for size in 16 32 48 64 128; do
  [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done
[ -f "$prefix/bin/zorbel2" ] && [ ! -L "$prefix/bin/zorbel2" ] || fail "bin/zorbel2 is not the program itself"
[ -x "$prefix/bin/zorbel2" ] || fail "bin/zorbel2 cannot be run"
[ "$(ls "$prefix/bin")" = zorbel2 ] || fail "bin holds more than zorbel2: $(ls "$prefix/bin")"
[ ! -e "$prefix/lib" ] || fail "the install has a lib folder: $(find "$prefix/lib")"
cmp -s "$prefix/$data/Letters.dat" "$(dirname "$0")/../../resources/Letters.dat" || fail "Letters.dat changed on install"

# The shipped styles and targets in the data folder, unchanged and no more.
shipped() { # folder pattern
  local from="$(dirname "$0")/../../resources/$1" count=0
  for f in "$from"/$2; do
    cmp -s "$f" "$prefix/$data/$1/$(basename "$f")" || fail "$1: $(basename "$f") missing or changed on install"
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] || fail "no shipped $1 to check"
  [ "$(ls "$prefix/$data/$1" | wc -l)" -eq "$count" ] || fail "installed $1 differ in number from the shipped ones"
  echo "$count"
}
shipped styles '*.dat' >/dev/null
viewers=$(shipped viewers '*.viewer')
count=$(shipped targets '*.target')
# The installed program reads them from there, also when started through a link
# elsewhere: it goes by its own real folder.
mkdir "$prefix/elsewhere"
ln -s ../bin/zorbel2 "$prefix/elsewhere/zorbel2"
for program in "$prefix/bin/zorbel2" "$prefix/elsewhere/zorbel2"; do
  listed=$(XDG_DATA_HOME="$prefix/data" "$program" --list-targets | wc -l)
  [ "$listed" -eq "$count" ] || fail "${program#"$prefix/"} lists $listed targets, not $count"
  # The shipped viewer systems, and this computer after them.
  listed=$(XDG_DATA_HOME="$prefix/data" "$program" --list-viewers | wc -l)
  [ "$listed" -eq $((viewers + 1)) ] || fail "${program#"$prefix/"} lists $listed viewer systems, not $((viewers + 1))"
  styles=$("$program" --list-styles | wc -l)
  [ "$styles" -eq "$(( $(ls "$prefix/$data/styles" | wc -l) + 1 ))" ] || fail "${program#"$prefix/"} lists $styles styles"
  [ "$("$program" -n 3 Nick | wc -l)" -eq 3 ] || fail "${program#"$prefix/"} made no 3 Classic variants"
done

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
