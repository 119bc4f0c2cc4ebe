#!/usr/bin/env bash
# The two builds of build-twice.sh made the same .deb files, byte for byte; when they
# did not, says which files inside differ.
# Usage: test-reproducible.sh OUT_DIR
set -euo pipefail
out="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }
first=("$out"/a/*.deb)
[ -e "${first[0]}" ] || fail "no .deb in $out/a"
for deb in "${first[@]}"; do
  name=$(basename "$deb")
  other="$out/b/second/$name"
  [ -f "$other" ] || fail "the second build made no $name"
  if ! cmp -s "$deb" "$other"; then
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    for side in a b; do
      from=$deb; [ $side = b ] && from=$other
      mkdir "$tmp/$side"
      dpkg-deb -R "$from" "$tmp/$side"
      dpkg-deb -c "$from" >"$tmp/$side.list"
    done
    echo "$name differs between the two builds:" >&2
    diff "$tmp/a.list" "$tmp/b.list" >&2 || true
    diff -rq "$tmp/a" "$tmp/b" >&2 || true
    fail "$name is not reproducible"
  fi
  echo "same: $name"
done
[ "$(ls "$out"/b/second/*.deb | wc -l)" -eq "${#first[@]}" ] || fail "the two builds made different sets of packages"
echo "package: the two builds are identical"
