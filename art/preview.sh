#!/bin/sh
# preview.sh - turns the generated artwork into enlarged PNGs for a look, plus a
# mock-up of the clock window (face, panel, knob, switch as the program places
# them) and the About picture with a text window outline.
#   preview.sh <art folder> <png folder>
set -eu
src=$1
out=$2
mkdir -p "$out"
for f in rose face panel knob_rest knob_right knob_left switch_off switch_on; do
  convert "$src/$f.bmp" -scale 300% "$out/$f.png"
done
for f in about clock; do
  convert "$src/$f.ico" -background '#3a6ea5' -alpha remove -scale 800% "$out/$f-%d.png"
done
for k in rest right left; do
  for s in off on; do
    convert -size 148x195 xc:white \
      "$src/panel.bmp" -geometry +0+144 -composite \
      "$src/knob_$k.bmp" -geometry +8+160 -composite \
      "$src/switch_$s.bmp" -geometry +112+160 -composite \
      \( -size 25x25 xc:blue \) -geometry +48+160 -composite \
      \( -size 9x25 xc:blue \) -geometry +72+160 -composite \
      \( -size 25x25 xc:blue \) -geometry +80+160 -composite \
      -fill yellow -font DejaVu-Sans -pointsize 15 -annotate +54+179 '7' -annotate +74+178 ':' -annotate +82+179 '30' \
      \( -size 147x151 xc:blue "$src/face.bmp" -geometry +0+0 -composite -crop 147x151+0+0 \) -geometry +0+0 -composite \
      -fill '#808000' -font DejaVu-Sans-Bold -pointsize 11 -annotate +123+10 '~' -annotate +137+10 'x' \
      -fill '#FFFF80' -pointsize 10 -annotate +50+125 '9:30:15 PM' \
      -stroke yellow -strokewidth 5 -draw 'line 75,75 96,54' -strokewidth 3 -draw 'line 75,75 75,30' \
      -stroke white -strokewidth 1 -draw 'line 75,75 120,95' \
      -scale 300% "$out/clock-$k-$s.png"
  done
done
convert "$src/rose.bmp" -fill none -stroke '#404040' -draw 'rectangle 16,24 300,219' \
  -fill yellow -stroke none -font DejaVu-Sans-Bold -pointsize 13 -gravity north \
  -annotate +0+80 'The About Box' -fill '#80c0ff' -annotate +0+100 'Programming by Someone Longer' \
  -fill white -annotate +0+120 'Thanks' -scale 200% "$out/rose-text.png"
