#!/usr/bin/env bash
# Installs the package with apt on a clean Debian 12 root, as a user would: a minimal
# root from Debian's archive (mmdebstrap), `apt-get install ./zorbel2_*.deb` in it, then
# the installed program runs from /usr/bin with its data from /usr/share/zorbel2 and the
# voice of the packages it depends on, and
# `apt-get purge` leaves nothing of it behind. Skipped (77) when Debian's archive cannot
# be reached.
# Usage: test-clean-root.sh PACKAGE_DIR VERSION
set -euo pipefail
dir="$1" version="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "SKIP: a clean root needs root"; exit 77; }
arch=$(dpkg --print-architecture)
debs=("$dir"/zorbel2_"$version"-*_"$arch".deb)
[ -f "${debs[0]}" ] || fail "no zorbel2_$version-*_$arch.deb in $dir"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mirror=http://deb.debian.org/debian
if ! timeout 60 /usr/lib/apt/apt-helper download-file "$mirror/dists/bookworm/Release" "$tmp/Release" >/dev/null 2>&1; then
  echo "SKIP: $mirror cannot be reached"
  exit 77
fi
cp "${debs[0]}" "$tmp/zorbel2.deb"

# What runs inside the root once the package is installed.
cat >"$tmp/inside.sh" <<INSIDE
#!/bin/sh
set -eu
fail() { echo "FAIL: \$*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive HOME=/root
apt-get install -y -q --no-install-recommends /tmp/zorbel2.deb >/tmp/apt.log 2>&1 ||
  { cat /tmp/apt.log; fail "apt-get install failed"; }
[ "\$(command -v zorbel2)" = /usr/bin/zorbel2 ] || fail "zorbel2 is not /usr/bin/zorbel2"
[ "\$(zorbel2 --version | head -n 1)" = "Zorbel2 $version" ] || fail "--version says \$(zorbel2 --version 2>&1)"
[ "\$(zorbel2 -n 4 Nick | wc -l)" -eq 4 ] || fail "Classic made no 4 variants"
style=\$(zorbel2 --list-styles | sed -n 2p)
[ -f "/usr/share/zorbel2/styles/\$style.dat" ] || fail "--list-styles names '\$style', not in /usr/share/zorbel2/styles"
[ "\$(zorbel2 -s "\$style" -n 2 Nick | wc -l)" -eq 2 ] || fail "the style \$style made no 2 variants"
[ "\$(zorbel2 --list-targets | wc -l)" -eq "\$(ls /usr/share/zorbel2/targets | wc -l)" ] || fail "not every target is listed"
zorbel2 --check -t 'Discord username' nick >/dev/null || fail "--check with a shipped target failed"
# The viewer systems from /usr/share/zorbel2/viewers, and this computer after them.
[ "\$(zorbel2 --list-viewers | wc -l)" -eq "\$((\$(ls /usr/share/zorbel2/viewers | wc -l) + 1))" ] ||
  fail "not every viewer system is listed: \$(zorbel2 --list-viewers 2>&1)"
zorbel2 --check --shown-on 'Android 16,iOS 18' Nick >/dev/null || fail "--shown-on with shipped systems failed"
# The voice the package depends on, loaded when first asked for.
heard=\$(zorbel2 --heard Scarlet 2>&1) || fail "--heard found no voice: \$heard"
[ "\${heard##*\$(printf '\t')}" = "as the nick" ] || fail "--heard says: \$heard"
# The window, offscreen, starts and keeps running until stopped.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 zorbel2 >/dev/null 2>&1 || status=\$?
[ "\$status" -eq 124 ] || fail "the window ended by itself (status \$status)"
# What the manual page sends the reader to, the completions, the launcher and the icons.
id=net.quenfrey.Zorbel2
for f in /usr/share/doc/zorbel2/README.md.gz /usr/share/man/man1/zorbel2.1.gz \
         /usr/share/bash-completion/completions/zorbel2 /usr/share/zsh/vendor-completions/_zorbel2 \
         /usr/share/fish/vendor_completions.d/zorbel2.fish /usr/share/applications/\$id.desktop \
         /usr/share/metainfo/\$id.metainfo.xml /usr/share/icons/hicolor/scalable/apps/\$id.svg \
         /usr/share/icons/hicolor/16x16/apps/\$id.png /usr/share/icons/hicolor/32x32/apps/\$id.png \
         /usr/share/icons/hicolor/48x48/apps/\$id.png /usr/share/icons/hicolor/64x64/apps/\$id.png \
         /usr/share/icons/hicolor/128x128/apps/\$id.png; do
  [ -f "\$f" ] || fail "no \$f"
done
apt-get purge -y -q zorbel2 >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; fail "apt-get purge failed"; }
left=\$(ls -d /usr/bin/zorbel2 /usr/share/zorbel2 /usr/share/doc/zorbel2 \
  /usr/share/bash-completion/completions/zorbel2 /usr/share/icons/hicolor/scalable/apps/\$id.svg 2>/dev/null || true)
[ -z "\$left" ] || fail "purged, but left: \$left"
echo "clean root: installed, ran and purged"
INSIDE

mmdebstrap --variant=apt --quiet \
  --customize-hook="copy-in $tmp/zorbel2.deb $tmp/inside.sh /tmp" \
  --customize-hook='chroot "$1" sh /tmp/inside.sh' \
  bookworm "$tmp/root" >"$tmp/mmdebstrap.log" 2>&1 ||
  { cat "$tmp/mmdebstrap.log"; fail "installing on a clean root failed"; }
grep '^clean root:' "$tmp/mmdebstrap.log"
