#!/usr/bin/env bash
# Remakes the program's pictures with ImageMagick (Debian package imagemagick) and
# DejaVu fonts (fonts-dejavu-core). Run from anywhere; writes into resources/.
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Main window background: a vertical gradient with three white panels, each with a tab
# at the left of its top edge for the caption that sits on it. The picture's outer
# corners are rounded off in the one transparent colour, so the window's back colour
# shows there.
panel() { # x0 y0 x1 y1 tab-right tab-bottom
  echo "roundrectangle $1,$(( $6 - 6 )) $3,$4 7,7 roundrectangle $1,$2 $5,$(( $6 + 4 )) 5,5"
}
convert -size 569x241 gradient:'rgb(89,94,192)-rgb(194,202,244)' \
  -fill white -stroke none \
  -draw "$(panel 9 8 239 47 104 22)" \
  -draw "$(panel 9 56 239 199 168 70)" \
  -draw "$(panel 249 8 559 231 350 22)" \
  "$tmp/bg.png"
convert -size 569x241 xc:black -fill white -draw "roundrectangle 0,0 568,240 6,6" "$tmp/bgmask.png"
convert "$tmp/bg.png" "$tmp/bgmask.png" -alpha off -compose CopyOpacity -composite \
  -colors 255 -transparent-color 'rgb(195,202,244)' "$out/background.gif"

# Application icon: a white Z on a blue rounded square, framed by a bracket pair.
icon() { # size
  local s=$1 r=$(( $1 / 6 )) pt
  pt=$(awk "BEGIN{print $1*0.62}")
  convert -size "${s}x${s}" xc:none -fill 'rgb(89,94,192)' \
    -draw "roundrectangle 0,0 $(( s - 1 )),$(( s - 1 )) $r,$r" \
    -fill white -font "$bold" -pointsize "$pt" -gravity center -annotate +0+0 'Z' \
    -fill 'rgb(194,202,244)' -pointsize "$(awk "BEGIN{print $1*0.45}")" \
    -annotate -$(( s * 35 / 100 ))+0 '(' -annotate +$(( s * 35 / 100 ))+0 ')' \
    "$tmp/icon$s.png"
  convert "$tmp/icon$s.png" -colors 256 "PNG8:$out/icon$s.png"
}
icon 16; icon 32; icon 64
convert "$out/icon16.png" "$out/icon32.png" "$out/icon64.png" "$out/Zorbel2.ico"

# About banner, 413 x 77.
convert -size 413x77 gradient:'rgb(89,94,192)-rgb(194,202,244)' -rotate -90 \
  -resize 413x77\! -fill white -font "$bold" -pointsize 30 -gravity west \
  -annotate +20+0 "«(Zorbel2)»" -quality 92 "$out/banner.jpg"

# The slider's built-in handle: 9 x 11, 24-bit uncompressed bitmap.
convert -size 9x11 xc:'rgb(64,64,64)' -fill 'rgb(200,200,200)' -draw 'rectangle 1,1 7,9' \
  -fill 'rgb(128,128,128)' -draw 'line 4,2 4,8' -type TrueColor BMP3:"$out/handle.bmp"

# The main window slider's own handle: 9 x 11 JPEG in the window's blues.
convert -size 9x11 xc:'rgb(89,94,192)' -fill 'rgb(194,202,244)' -draw 'rectangle 2,2 6,8' \
  -quality 95 "$out/sldNum-handle.jpg"

# cmdMove: two left-pointing arrows joined by a bracket on their right, 32 x 32.
convert -size 32x32 xc:none -stroke 'rgb(40,44,120)' -strokewidth 2 -fill none \
  -draw 'polyline 18,9 27,9 27,23 18,23' \
  -draw 'line 5,9 18,9' -draw 'line 5,23 18,23' \
  -fill 'rgb(40,44,120)' -stroke none \
  -draw 'polygon 2,9 9,4 9,14' -draw 'polygon 2,23 9,18 9,28' \
  "$out/move.png"
