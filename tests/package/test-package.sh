#!/usr/bin/env bash
# Builds the Debian package from a build folder into a temporary folder and checks it:
# its name, control fields and file list, lintian's verdict, and the command line of
# the program unpacked from it.
# Usage: test-package.sh BUILD_DIR VERSION "PACKAGES, DEPENDED, ON BY HAND"
set -euo pipefail
build="$1" version="$2" byhand="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1) \
  || { cat "$tmp/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$tmp/out/zorbel2_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); made: $(cd "$tmp/out" && ls ./*.deb)"

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorbel2 ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is '$(field Architecture)'"
depends=", $(field Depends),"
IFS=',' read -ra wanted <<<"libqt6core6,libqt6gui6,libqt6widgets6,$byhand"
for p in "${wanted[@]}"; do
  p="${p// /}"
  [[ "$depends" == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $(field Depends)"
done
for f in Maintainer Description Section Homepage; do
  [ -n "$(field "$f")" ] || fail "no $f field"
done

# Files: in their places, owned by root, 0755 for folders and the program, 0644 else.
dpkg-deb -c "$deb" >"$tmp/list"
for f in usr/lib/zorbel2/Zorbel2 usr/lib/zorbel2/Letters.dat usr/bin/zorbel2 \
         usr/share/applications/net.quenfrey.Zorbel2.desktop \
         usr/share/metainfo/net.quenfrey.Zorbel2.metainfo.xml \
         usr/share/icons/hicolor/64x64/apps/net.quenfrey.Zorbel2.png \
         usr/share/doc/zorbel2/copyright usr/share/doc/zorbel2/changelog.gz \
         usr/share/man/man1/zorbel2.1.gz; do
  grep -q " \./$f\( ->.*\)\?$" "$tmp/list" || fail "the package lacks /$f"
done
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode:$path" in
    drwxr-xr-x:*/ | lrwxrwxrwx:* | -rwxr-xr-x:./usr/lib/zorbel2/Zorbel2 | -rw-r--r--:*) ;;
    *) fail "$path has mode $mode" ;;
  esac
  case "$path" in ./usr/*) ;; *) [ "$path" = ./ ] || fail "$path lies outside /usr" ;; esac
done <"$tmp/list"

dpkg-deb -x "$deb" "$tmp/root"
file -b "$tmp/root/usr/lib/zorbel2/Zorbel2" | grep -q ', stripped' || fail "the program is not stripped"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  "$tmp/root/usr/share/doc/zorbel2/copyright" || fail "the copyright file is not machine-readable"

# lintian: warnings are fine, errors are not.
lintian "$deb" >"$tmp/lintian" 2>&1 || true
if grep -q '^E:' "$tmp/lintian"; then cat "$tmp/lintian"; fail "lintian reports errors"; fi
grep -q '^W:' "$tmp/lintian" && { echo "lintian's warnings:"; grep '^W:' "$tmp/lintian"; }

# The unpacked program's command line, with no display and a settings folder of its own.
export XDG_CONFIG_HOME="$tmp/config"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
program="$tmp/root/usr/bin/zorbel2"
[ "$("$program" --version | head -n 1)" = "Zorbel2 $version" ] || fail "--version says '$("$program" --version 2>&1)'"
style=$("$program" --list-styles | sed -n 2p) # the first after Classic
[ -n "$style" ] || fail "--list-styles prints no style"
[ -f "$tmp/root/usr/lib/zorbel2/styles/$style.dat" ] || fail "no styles/$style.dat in the package"
out=$("$program" --style "$style" -n 3 Nick) || fail "--style '$style' failed"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || fail "expected 3 variants, got: $out"
# Every shipped style turns the letters into characters that Letters.dat, a Windows-1252
# file, cannot hold (no decorations here).
out=$("$program" --style "$style" -l '' -r '' -n 3 Nick) || fail "--style '$style' without decorations failed"
if printf '%s\n' "$out" | iconv -f UTF-8 -t CP1252 >/dev/null 2>&1; then
  fail "--style '$style' gave Windows-1252 look-alikes, as Classic does: $out"
fi
# Classic reads the packaged Letters.dat.
out=$("$program" -w 0 -n 3 Nick) || fail "generating with Classic failed"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 3 ] || fail "expected 3 Classic variants, got: $out"
[ ! -e "$tmp/config" ] || fail "the command line wrote settings"
echo "package: all checks passed ($(basename "$deb"))"
