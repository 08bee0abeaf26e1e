#!/usr/bin/env bash
# Photographs the game for docs/gallery.md: the menu, the showroom, a walking civilian, ten
# levels of different kinds (from behind the car, and some from above with
# the HUD's top-down view), and one level at the low preset, each at
# 1280x720 under the virtual display, and the ghost of a best drive on level
# 7, then shrinks them with pngquant.
#   tools/gallery.sh [QUALITY]    (default: high)
set -euo pipefail
cd "$(dirname "$0")/.."
quality="${1:-high}"
game=build/runtime/parking
out=docs/gallery
data="$(mktemp -d)"
trap 'rm -rf "$data" "$out"/.raw' EXIT
[ -x "$game" ] || { echo "build the game first (tools/play.sh builds it)" >&2; exit 1; }
mkdir -p "$out/.raw"

shot() {
  local name="$1" at="$2"
  shift 2
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "${shot_data:-$data}" --screenshot "$out/.raw/$name.png" --at "$at" "$@" \
    > /dev/null 2>&1 || { echo "no picture for $name" >&2; return 1; }
  if command -v pngquant > /dev/null; then
    pngquant --quality 70-90 --speed 1 --force --output "$out/$name.png" "$out/.raw/$name.png"
  else
    mv "$out/.raw/$name.png" "$out/$name.png"
  fi
  echo "$out/$name.png"
}

# The top-down view: the camera key pressed once the opening message has gone.
top_down="$data/top-down.txt"
printf '6.2 key down c\n6.3 key up c\n' > "$top_down"

shot menu 1.5 --quality "$quality" --scene MainMenu
shot showroom 1.5 --quality "$quality" --scene CharacterSelection
shot_data="$data/levels" shot levels-locked 1.5 --quality "$quality" --scene LevelSelection

# The level-complete panel beside the medium rectangle: level 1 parked by its
# reference drive, every ad view filling and no interstitial in front.
ads="$data/sdk.json"
python3 - Assets/Settings/sdk.json "$ads" <<'PY'
import json, sys
settings = json.load(open(sys.argv[1]))
formats = settings["adMediation"]["formats"]
formats["interstitial"]["fillRate"] = 0
formats["banner"]["fillRate"] = formats["mediumRectangle"]["fillRate"] = 1
json.dump(settings, open(sys.argv[2], "w"))
PY
shot_data="$data/complete" shot level-complete 13 --quality "$quality" --level 1 --vehicle 4 \
  --script tests/drives/Level01-medium.txt --settings "$ads"
# The civilian of the model showcase on the long side of its walk, seen side on.
shot civilian 3.5 --quality "$quality" --scene ModelShowcase
shot level03 7 --quality "$quality" --level 3
for level in 7 9 11 12 19 20 25 40 50 58 60; do
  shot "$(printf 'level%02d' "$level")" 7 --quality "$quality" --level "$level"
done
shot level12-low 7 --quality low --level 12

# A touched cone blinking red beside two untouched ones: a swerve to the right
# and back into the first cone gate of level 16, with no ads.
touch_drive="$data/touch-cone.txt"
printf '5.0 key down up\n5.2 key down right\n5.45 key up right\n5.45 key down left\n5.7 key up left\n' > "$touch_drive"
shot_data="$data/touch" shot touched-cone 8 --quality "$quality" --level 16 --ad-fill 0 --script "$touch_drive"

# Each in a data folder of its own: the camera key saves the view as the player's choice.
for level in 7 9 11 12 19 60; do
  shot_data="$data/top$level" shot "$(printf 'level%02d-top' "$level")" 8 --quality "$quality" --level "$level" \
    --script "$top_down"
done

# The ghost of level 7's best drive: the stored drive completes the level in a
# data folder of its own, then the same drive a second late plays the level
# again, so the ghost is a little ahead as it turns into the bay.
frame=0.016666666666666666
mkdir -p "$data/ghost"
"$game" --headless --until-level-end --level 7 --vehicle 4 --script tests/drives/Level07-medium.txt \
  --frame-seconds "$frame" --seconds 60 --data-dir "$data/ghost" > /dev/null 2>&1
awk '/^[0-9]/ { $1 = sprintf("%.6f", $1 + 1) } { print }' tests/drives/Level07-medium.txt > "$data/late.txt"
shot_data="$data/ghost" shot level07-ghost 7.8 --quality "$quality" --level 7 --vehicle 4 --script "$data/late.txt" \
  --frame-seconds "$frame"
# The driver aids, on stored drives: the front sensor red between a bay's
# bollards, and the readout in reverse while parallel parking.
shot level08-sensors 12.9 --quality "$quality" --level 8 --vehicle 4 --frame-seconds 0.0166666667 \
  --script tools/gallery/level08-sensors.txt
shot level11-reverse 16 --quality "$quality" --level 11 --vehicle 4 --frame-seconds 0.0166666667 \
  --script tests/drives/Level11-medium.txt
