#!/usr/bin/env bash
# Redraws the pictures of the program-folder template and the embedded pictures (needs ImageMagick).
# The results are committed; run this only to change them. Metadata is stripped so reruns are byte-stable.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/progfolder"
data="$out/data"
embedded="$root/resources"
mkdir -p "$out/backgrounds" "$data"
stable=(-strip -define png:exclude-chunks=date,time)
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# A quiet grey check pattern behind the screens.
convert -size 64x64 xc: -fx "((i+j)%16<8)?0.55:0.45" -colorspace Gray -depth 8 "${stable[@]}" \
  "$out/backgrounds/pattern.png"

# Pictures drawn in place of a cover: a light symbol on a dark rounded tile, 128x128.
tile_bg='#2b2f3d'
tile_edge='#505873'
ink='#e6e8f0'
accent='#f2b441'
tile() {
  local name=$1
  shift
  convert -size 128x128 xc:none -fill "$tile_bg" -stroke "$tile_edge" -strokewidth 3 \
    -draw "roundrectangle 3,3 124,124 18,18" -stroke none -fill "$ink" "$@" "${stable[@]}" "$data/$name"
}

# An album without a cover: an empty sleeve with its record half out.
tile nocover.png \
  -fill "$ink" -draw "circle 76,64 76,26" -fill "$tile_bg" -draw "circle 76,64 76,50" \
  -fill "$ink" -draw "circle 76,64 76,60" \
  -fill "$tile_bg" -stroke "$ink" -strokewidth 5 -draw "rectangle 26,28 70,100"
# An artist without a picture: a head and shoulders.
tile noartist.png \
  -draw "circle 64,48 64,26" -draw "ellipse 64,108 36,30 180,360"
# A microphone on a stand: the karaoke libraries' songs.
tile microfon.png \
  -draw "roundrectangle 50,18 78,68 14,14" \
  -fill none -stroke "$ink" -strokewidth 5 -draw "arc 40,38 88,86 0,180" \
  -draw "line 64,86 64,100" -draw "line 46,104 82,104" \
  -stroke "$tile_bg" -strokewidth 2 -draw "line 52,34 76,34" -draw "line 52,44 76,44" -draw "line 52,54 76,54"
# A folder.
tile folder.png \
  -draw "polygon 20,38 20,98 108,98 108,46 60,46 52,36 24,36" \
  -fill "$tile_bg" -draw "rectangle 20,52 108,56"
# A padlock.
tile lock.png \
  -fill none -stroke "$ink" -strokewidth 9 -draw "arc 42,24 86,68 180,360" -draw "line 42,46 42,58" \
  -draw "line 86,46 86,58" \
  -stroke none -fill "$ink" -draw "roundrectangle 32,56 96,106 8,8" \
  -fill "$tile_bg" -draw "circle 64,76 64,68" -draw "polygon 60,78 68,78 71,96 57,96"
# A remote control.
tile remote.png \
  -draw "roundrectangle 44,14 84,114 12,12" \
  -fill "$accent" -draw "circle 64,32 64,25" \
  -fill "$tile_bg" -draw "circle 55,52 55,48" -draw "circle 73,52 73,48" -draw "circle 55,66 55,62" \
  -draw "circle 73,66 73,62" -draw "circle 55,80 55,76" -draw "circle 73,80 73,76" \
  -draw "roundrectangle 52,92 76,100 3,3"
# A stop sign.
tile stop.png \
  -fill '#c8323a' -stroke "$ink" -strokewidth 4 \
  -draw "polygon 46,18 82,18 108,44 108,84 82,110 46,110 20,84 20,44" \
  -stroke none -fill "$ink" -font "$font" -pointsize 25 -gravity center -annotate +0+1 "STOP"
# A joystick: the games.
tile joystick.png \
  -draw "roundrectangle 22,84 106,106 8,8" \
  -fill none -stroke "$ink" -strokewidth 8 -draw "line 64,86 64,44" \
  -stroke none -fill "$accent" -draw "circle 64,38 64,22" -draw "roundrectangle 82,76 98,86 3,3"
# Two beamed notes: a song.
tile song.png \
  -draw "ellipse 44,92 13,10 0,360" -draw "ellipse 88,82 13,10 0,360" \
  -draw "rectangle 51,30 57,92" -draw "rectangle 95,20 101,82" -draw "polygon 51,30 101,20 101,34 51,44"
# A disc.
tile Load.png \
  -draw "circle 64,64 64,18" -fill "$tile_bg" -draw "circle 64,64 64,52" \
  -fill none -stroke "$tile_bg" -strokewidth 2 -draw "arc 30,30 98,98 200,250" -draw "arc 38,38 90,90 20,70" \
  -stroke "$accent" -strokewidth 3 -draw "circle 64,64 64,57"
# The front picture: a jukebox with a note.
jukebox_body() {  # the jukebox outline at scale $1 (pixels of a 128 design)
  local s=$1
  awk -v s="$s" 'BEGIN { printf "roundrectangle %d,%d %d,%d %d,%d", 26*s, 14*s, 102*s, 116*s, 36*s, 36*s }'
}
tile "frontArcovex.png" \
  -fill "$accent" -draw "$(jukebox_body 1)" \
  -fill "$tile_bg" -draw "roundrectangle 36,24 92,84 26,26" \
  -fill "$ink" -draw "ellipse 56,70 8,6 0,360" -draw "rectangle 60,38 64,70" -draw "polygon 60,38 78,44 78,52 64,47" \
  -fill "$tile_bg" -draw "rectangle 36,92 92,96" -draw "rectangle 36,102 92,106"

# Toolbar pictures: white line symbols on transparent ground, 64x64, drawn at the button's alpha.
tool() {
  local name=$1
  shift
  # Round ends and corners on every stroke.
  local args=() previous=
  for arg in "$@"; do
    [[ $previous == -draw ]] && arg="stroke-linecap round stroke-linejoin round $arg"
    args+=("$arg")
    previous=$arg
  done
  convert -size 64x64 xc:none -fill none -stroke white -strokewidth 5 "${args[@]}" "${stable[@]}" "$data/$name"
}
left_arrow=(-draw "line 14,32 50,32" -draw "polyline 28,18 14,32 28,46")
right_arrow=(-draw "line 14,32 50,32" -draw "polyline 36,18 50,32 36,46")
note=(-fill white -stroke none -draw "ellipse 22,46 7,5 0,360" -draw "rectangle 26,14 29,46"
  -draw "polygon 26,14 40,20 40,26 29,21")
tool up.png -draw "line 32,50 32,14" -draw "polyline 18,28 32,14 46,28"
tool down.png -draw "line 32,14 32,50" -draw "polyline 18,36 32,50 46,36"
# 1 home
tool tool1.png -draw "polyline 10,32 32,12 54,32" -draw "polyline 18,26 18,52 46,52 46,26" \
  -draw "line 28,52 28,40" -draw "line 28,40 36,40" -draw "line 36,40 36,52"
# 2 choose from a list
tool tool2.png -draw "line 24,16 52,16" -draw "line 24,32 52,32" -draw "line 24,48 52,48" \
  -fill white -stroke none -draw "polygon 8,24 18,32 8,40"
# 3 back
tool tool3.png "${left_arrow[@]}"
# 4 search
tool tool4.png -draw "circle 27,27 27,12" -strokewidth 7 -draw "line 38,38 52,52"
# 5 more
tool tool5.png "${right_arrow[@]}"
# 6 the queue: lines and a note
tool tool6.png -draw "line 10,16 36,16" -draw "line 10,28 30,28" -draw "line 10,40 24,40" \
  -fill white -stroke none -draw "ellipse 40,48 7,5 0,360" -draw "rectangle 44,14 47,48" \
  -draw "polygon 44,14 56,20 56,26 47,21"
# 7 add a song
tool tool7.png "${note[@]}" -fill none -stroke white -draw "line 46,34 46,54" -draw "line 36,44 56,44"
# 8 add an album
tool tool8.png -draw "circle 26,30 26,12" -fill white -stroke none -draw "circle 26,30 26,26" \
  -fill none -stroke white -draw "line 48,36 48,56" -draw "line 38,46 58,46"
# 9 controls: three sliders
tool tool9.png -draw "line 16,12 16,52" -draw "line 32,12 32,52" -draw "line 48,12 48,52" \
  -fill white -draw "rectangle 11,34 21,40" -draw "rectangle 27,18 37,24" -draw "rectangle 43,40 53,46"
# 10 done
tool tool10.png -strokewidth 7 -draw "polyline 12,34 26,48 52,18"
# 11 shift
tool tool11.png -draw "polygon 32,10 54,32 42,32 42,52 22,52 22,32 10,32"
# 12 pages, help, history, libraries: four pages
tool tool12.png -draw "roundrectangle 10,10 28,28 3,3" -draw "roundrectangle 36,10 54,28 3,3" \
  -draw "roundrectangle 10,36 28,54 3,3" -draw "roundrectangle 36,36 54,54 3,3"
# 13 delete the last letter
tool tool13.png -draw "polygon 8,32 22,14 56,14 56,50 22,50" -draw "line 30,24 44,40" -draw "line 44,24 30,40"
# 14 popular: a star
tool tool14.png -fill white \
  -draw "polygon 32,8 38,25 56,25 42,36 47,54 32,43 17,54 22,36 8,25 26,25"
# 15 clear
tool tool15.png -strokewidth 7 -draw "line 16,16 48,48" -draw "line 48,16 16,48"
# 16 cancel
tool tool16.png -draw "circle 32,32 32,10" -draw "line 17,47 47,17"
# 17 next
tool tool17.png -fill white -draw "polygon 10,16 28,32 10,48" -draw "polygon 30,16 48,32 30,48" \
  -draw "line 54,16 54,48"
# 18 jump to a page
tool tool18.png -draw "path 'M 10,52 C 10,30 24,20 42,20'" -fill white -draw "polygon 40,10 56,20 40,30" \
  -draw "line 10,52 54,52"
# 19 and 20 one letter down or up
tool tool19.png -fill white -stroke none -font "$font" -pointsize 34 -annotate +4+42 "A" \
  -fill none -stroke white -draw "line 48,12 48,50" -draw "polyline 40,42 48,50 56,42"
tool tool20.png -fill white -stroke none -font "$font" -pointsize 34 -annotate +4+42 "A" \
  -fill none -stroke white -draw "line 48,14 48,52" -draw "polyline 40,22 48,14 56,22"
# 21 no credits: a struck coin
tool tool21.png -draw "circle 32,32 32,12" -strokewidth 3 -draw "circle 32,32 32,20" -strokewidth 5 \
  -draw "line 12,52 52,12"
# 22 play
tool tool22.png -fill white -draw "polygon 18,12 50,32 18,52"
# 23 and 24 sort, one picture per sort order
tool tool23.png -draw "line 10,16 22,16" -draw "line 10,32 34,32" -draw "line 10,48 46,48" \
  -draw "line 52,12 52,50" -draw "polyline 46,44 52,50 58,44"
tool tool24.png -fill white -stroke none -font "$font" -pointsize 20 -annotate +4+26 "A" -annotate +4+54 "Z" \
  -fill none -stroke white -draw "line 44,12 44,50" -draw "polyline 36,42 44,50 52,42"
# 25 cover art: a framed picture
tool tool25.png -draw "roundrectangle 8,12 56,52 4,4" -fill white -stroke none \
  -draw "polygon 12,48 26,28 36,40 42,32 52,48" -draw "circle 44,22 44,18"
# 26 genre lock
tool tool26.png -draw "arc 20,8 44,32 180,360" -draw "line 20,20 20,28" -draw "line 44,20 44,28" \
  -fill white -stroke none -draw "roundrectangle 14,28 50,54 5,5"
# 27 previous
tool tool27.png -fill white -draw "polygon 54,16 36,32 54,48" -draw "polygon 34,16 16,32 34,48" \
  -draw "line 10,16 10,48"
# 28 and 29 scroll right or left
tool tool28.png -draw "polyline 16,14 32,32 16,50" -draw "polyline 34,14 50,32 34,50"
tool tool29.png -draw "polyline 48,14 32,32 48,50" -draw "polyline 30,14 14,32 30,50"
# 30 refresh
tool tool30.png -draw "arc 12,12 52,52 -60,230" -fill white -stroke none -draw "polygon 40,8 54,16 42,28"
# 31 play a game: a game pad
tool tool31.png -draw "roundrectangle 6,20 58,46 13,13" -strokewidth 4 -draw "line 14,33 26,33" \
  -draw "line 20,27 20,39" -fill white -stroke none -draw "circle 42,30 42,27" -draw "circle 49,36 49,33"
# 32 favourite: a heart
tool tool32.png -fill white \
  -draw "path 'M 32,54 C 6,36 8,12 22,12 C 28,12 32,17 32,20 C 32,17 36,12 42,12 C 56,12 58,36 32,54 Z'"
# 33 shut down
tool tool33.png -draw "arc 12,14 52,54 -50,230" -draw "line 32,8 32,32"
# 34 quit: a door and an arrow out of it
tool tool34.png -draw "polyline 30,12 12,12 12,52 30,52" -draw "line 24,32 54,32" -draw "polyline 44,22 54,32 44,42"

# The Touchscreen GUI's pictures. The pointer, 32x32: an arrow whose tip is the picture's top left corner.
convert -size 32x32 xc:none -fill white -stroke '#1b1e28' -strokewidth 2 \
  -draw "polygon 1,1 1,24 7,18 12,29 17,27 12,16 21,16" "${stable[@]}" "$data/pointer.png"
# The frame over each icon of the touch list, 128x128: a light rounded edge, clear inside.
convert -size 128x128 xc:none -fill none -stroke "$ink" -strokewidth 6 \
  -draw "roundrectangle 4,4 123,123 20,20" -stroke "$accent" -strokewidth 2 \
  -draw "roundrectangle 10,10 117,117 15,15" "${stable[@]}" "$data/buttonframe.png"
# The slider knob, 104x104: a round grip with three grooves (drawn in the slider's colour).
convert -size 104x104 xc:none -fill white -stroke "$tile_edge" -strokewidth 3 -draw "circle 52,52 52,8" \
  -stroke "$tile_bg" -strokewidth 5 -draw "line 40,34 40,70" -draw "line 52,30 52,74" -draw "line 64,34 64,70" \
  "${stable[@]}" "$data/Slider.png"

# Embedded pictures, compiled into the program.
# The jukebox icon, 45x59.
convert -size 45x59 xc:none -fill "$accent" -draw "roundrectangle 2,2 42,56 18,18" \
  -fill "$tile_bg" -draw "roundrectangle 7,7 37,34 14,14" \
  -fill "$ink" -draw "ellipse 19,28 4,3 0,360" -draw "rectangle 21,13 23,28" -draw "polygon 21,13 30,16 30,20 23,18" \
  -fill "$tile_bg" -draw "rectangle 8,40 36,42" -draw "rectangle 8,46 36,48" "${stable[@]}" \
  "$embedded/icon_jukebox.png"
# The on-screen keyboard's delete key, 20x19, and its enter key, 23x16.
convert -size 20x19 xc:none -fill none -stroke white -strokewidth 1.5 -draw "polygon 1,9 6,3 18,3 18,15 6,15" \
  -draw "line 9,6 14,12" -draw "line 14,6 9,12" "${stable[@]}" "$embedded/icon_delete_normal.png"
convert -size 23x16 xc:none -fill none -stroke white -strokewidth 2 -draw "polyline 20,2 20,10 4,10" \
  -fill white -stroke none -draw "polygon 1,10 7,5 7,15" "${stable[@]}" "$embedded/icon_enter_normal.png"
# The built-in watermark, 56x340: the name read from bottom to top.
convert -size 340x56 xc:none -fill white -font "$font" -pointsize 44 -gravity center -annotate +0+0 "ARCOVEX" \
  -rotate -90 "${stable[@]}" "$embedded/avatar.png"

# --- The logo (embedded), 800x600: painted faintly, in grey, behind the GUIs by the background ---
logo_font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
convert -size 800x600 xc:none -fill none -stroke white -strokewidth 28 -draw "circle 400,240 400,60" \
  -strokewidth 6 -draw "circle 400,240 400,130" -stroke none -fill white -draw "circle 400,240 400,215" \
  -font "$logo_font" -pointsize 84 -gravity south -annotate +0+40 "ARCOVEX" \
  -define png:color-type=4 -define png:bit-depth=8 -define png:compression-level=9 -strip \
  -define png:exclude-chunks=date,time "$root/resources/logo_Arcovex.png"
