#!/usr/bin/env bash
# Checks the Debian package that build-twice.sh made: its name and control fields, its
# files and their places (the program in /usr/bin, the data in /usr/share/zorbel2), the
# README the manual page names, the shell completions, the icons at every size, the
# launcher and the AppStream data, the copyright file, lintian's verdict on the binary
# and the source package, and the command line of the program unpacked from it.
# Usage: test-package.sh PACKAGE_DIR VERSION "PACKAGES, DEPENDED, ON BY HAND" SOURCE_DIR
set -euo pipefail
dir="$1" version="$2" byhand="$3" source="$4"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

arch=$(dpkg --print-architecture)
debs=("$dir"/zorbel2_"$version"-*_"$arch".deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one zorbel2_$version-*_$arch.deb in $dir: $(cd "$dir" && ls)"
deb=${debs[0]}

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zorbel2 ] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version"-[1-9]* ]] || fail "Version is '$(field Version)', not $version with a revision"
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
# The build runs the test suite, which needs the fonts too.
build_depends=$(sed -n '/^Build-Depends:/,/^[A-Z]/p' "$source/debian/control")
for p in "${wanted[@]:3}"; do
  p="${p// /}"
  grep -q "[ :]$p <!nocheck>," <<<"$build_depends" || fail "Build-Depends lacks $p <!nocheck>"
done

# Files: in their places, owned by root, 0755 for folders and the program, 0644 else.
id=net.quenfrey.Zorbel2
dpkg-deb -c "$deb" >"$tmp/list"
expected=(usr/bin/zorbel2 usr/share/zorbel2/Letters.dat
          "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
          "usr/share/icons/hicolor/scalable/apps/$id.svg"
          usr/share/doc/zorbel2/copyright usr/share/doc/zorbel2/changelog.Debian.gz
          usr/share/doc/zorbel2/README.md.gz usr/share/man/man1/zorbel2.1.gz
          usr/share/bash-completion/completions/zorbel2 usr/share/zsh/vendor-completions/_zorbel2
          usr/share/fish/vendor_completions.d/zorbel2.fish)
for size in 16 32 48 64 128; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  grep -q " \./$f\( ->.*\)\?$" "$tmp/list" || fail "the package lacks /$f"
done
while read -r mode owner _ _ _ path _; do
  [ "$owner" = root/root ] || fail "$path is owned by $owner"
  case "$mode:$path" in
    drwxr-xr-x:*/ | lrwxrwxrwx:* | -rwxr-xr-x:./usr/bin/zorbel2 | -rw-r--r--:*) ;;
    *) fail "$path has mode $mode" ;;
  esac
  case "$path" in ./usr/*) ;; *) [ "$path" = ./ ] || fail "$path lies outside /usr" ;; esac
done <"$tmp/list"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/bin/zorbel2" | grep -q ', stripped' || fail "the program is not stripped"
# Only the program depends on the machine's architecture.
while IFS= read -r -d '' f; do
  [ "$f" = "$root/usr/bin/zorbel2" ] && continue
  file -b "$f" | grep -q '^ELF' && fail "${f#"$root"} is a binary"
done < <(find "$root" -type f -print0)

# The shipped data, unchanged and no more.
for kind in styles:dat targets:target viewers:viewer; do
  folder=${kind%:*} ext=${kind#*:}
  count=0
  for f in "$source/resources/$folder"/*."$ext"; do
    cmp -s "$f" "$root/usr/share/zorbel2/$folder/$(basename "$f")" || fail "$folder/$(basename "$f") missing or changed"
    count=$((count + 1))
  done
  [ "$count" -gt 0 ] && [ "$(ls "$root/usr/share/zorbel2/$folder" | wc -l)" -eq "$count" ] ||
    fail "the package's $folder differ in number from the shipped ones"
done
cmp -s "$source/resources/Letters.dat" "$root/usr/share/zorbel2/Letters.dat" || fail "Letters.dat changed"

# The copyright file: machine-readable, with the notice of what came from elsewhere.
copyright="$root/usr/share/doc/zorbel2/copyright"
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" ||
  fail "the copyright file is not machine-readable"
grep -q '^License: Expat$' "$copyright" && grep -q 'Copyright (c) 2015 Aaron Madlon-Kay' "$copyright" &&
  grep -q 'Permission is hereby granted, free of charge' "$copyright" || fail "the coverage data's MIT notice is missing"

# The README, where the manual page says it is, and every installed file the page names.
zcat "$root/usr/share/doc/zorbel2/README.md.gz" | cmp -s - "$source/README.md" || fail "the installed README is not the README"
zcat "$root/usr/share/man/man1/zorbel2.1.gz" >"$tmp/man"
grep -q '^\.I /usr/share/doc/zorbel2/README\.md\.gz$' "$tmp/man" || fail "the manual page does not name the README's path"
for f in $(sed -n 's/^\.I \(\/usr\/[^ ]*\)$/\1/p' "$tmp/man"); do
  [ -e "$root$f" ] || fail "the manual page names $f, which the package lacks"
done

# Icons: each PNG of the size its folder says, and the scalable one an SVG.
for size in 16 32 48 64 128; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "${png#"$root"} is $(file -b "$png")"
done
svg="$root/usr/share/icons/hicolor/scalable/apps/$id.svg"
file -b "$svg" | grep -q '^SVG Scalable Vector Graphics image' || fail "${svg#"$root"} is $(file -b "$svg")"

# The shell completions, tried with the unpacked program.
"$source/tests/packaging/test-completion.py" "$root/usr/bin/zorbel2" \
  "$root/usr/share/bash-completion/completions/zorbel2" "$root/usr/share/zsh/vendor-completions/_zorbel2" \
  "$root/usr/share/fish/vendor_completions.d/zorbel2.fish" || fail "the packaged completions do not complete"

# The launcher, and the AppStream data with what software centres show.
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop entry invalid"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" >"$tmp/appstream" 2>&1 ||
  { cat "$tmp/appstream"; fail "the AppStream data is invalid"; }
if grep -q '^[EW]:' "$tmp/appstream"; then cat "$tmp/appstream"; fail "appstreamcli warns"; fi
# Below warning level, Debian 12's appstreamcli says two things, both meant: <developer>
# is newer than it knows (it replaces the deprecated <developer_name>), and the id has
# capitals (it is the reverse-DNS name the launcher and the icons share). Anything else
# it says needs its answer here.
explained=':[0-9]+: (unknown-tag developer|cid-contains-uppercase-letter net\.quenfrey\.Zorbel2)$'
if grep '^[IP]:' "$tmp/appstream" | grep -Evq "$explained"; then
  cat "$tmp/appstream"; fail "appstreamcli says what is not answered here"
fi
python3 - "$metainfo" "$version" <<'PY' || fail "the AppStream data lacks what software centres show"
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def need(ok, what):
    if not ok:
        sys.exit("AppStream: " + what)
need(root.find("developer_name") is None, "the deprecated <developer_name> is there")
need(root.findtext("developer/name", "").strip(), "no <developer> with a <name>")
need(root.get("type") == "desktop-application", "not a desktop application")
need(root.findtext("url[@type='homepage']", "").startswith("https://"), "no home page")
shots = root.findall("screenshots/screenshot")
need(len(shots) >= 1 and all(s.findtext("caption") and s.findtext("image") for s in shots), "screenshots without caption or image")
need(len([s for s in shots if s.get("type") == "default"]) == 1, "not one default screenshot")
need(len(root.findall("keywords/keyword")) >= 3, "too few keywords")
release = root.find(f"releases/release[@version='{sys.argv[2]}']")
need(release is not None and release.get("date") and release.find("description") is not None,
     f"no release {sys.argv[2]} with a date and a description")
PY

# lintian on the .changes (the binary packages) and on the source package: nothing at
# warning level or above; what it says at info and pedantic level goes to the log.
lintian --display-info --pedantic "$dir"/zorbel2_*_"$arch".changes "$dir"/zorbel2_*.dsc >"$tmp/lintian" 2>&1 || true
if grep -q '^[EW]:' "$tmp/lintian"; then cat "$tmp/lintian"; fail "lintian reports errors or warnings"; fi
grep -q '^[IPXO]:' "$tmp/lintian" && { echo "lintian says:"; grep '^[IPXO]:' "$tmp/lintian"; }

# The unpacked program's command line, with no display and a settings folder of its own:
# it finds its data in ../share/zorbel2 from its own folder.
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
program="$root/usr/bin/zorbel2"
[ "$("$program" --version | head -n 1)" = "Zorbel2 $version" ] || fail "--version says '$("$program" --version 2>&1)'"
style=$("$program" --list-styles | sed -n 2p) # the first after Classic
[ -n "$style" ] || fail "--list-styles prints no style"
[ -f "$root/usr/share/zorbel2/styles/$style.dat" ] || fail "no styles/$style.dat in the package"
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
[ "$("$program" --list-targets | wc -l)" -eq "$(ls "$root/usr/share/zorbel2/targets" | wc -l)" ] ||
  fail "the unpacked program does not list the packaged targets"
# The packaged viewer systems, and this computer after them.
[ "$("$program" --list-viewers | wc -l)" -eq $(($(ls "$root/usr/share/zorbel2/viewers" | wc -l) + 1)) ] ||
  fail "the unpacked program does not list the packaged viewer systems"
[ ! -e "$tmp/config" ] || fail "the command line wrote settings"
echo "package: all checks passed ($(basename "$deb"))"
