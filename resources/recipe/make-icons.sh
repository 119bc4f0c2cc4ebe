#!/usr/bin/env bash
# Renders the icon sizes that desktops and software centres ask for (48 and 128 pixels)
# from the scalable icon, with rsvg-convert (Debian package librsvg2-bin). Run from
# anywhere; writes into resources/. icon16/32/64.png, which the program itself shows,
# come from make-pictures.sh.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for size in 48 128; do
  rsvg-convert --width "$size" --height "$size" --format png "$out/icon.svg" --output "$out/icon$size.png"
done
