#!/usr/bin/env bash
# Photographs the game for docs/gallery.md: the menu, the showroom, three
# levels by day, one by night, and one level at the low preset, each at
# 1280x720 under the virtual display, then shrinks them with pngquant.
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
  xvfb-run -a -s "-screen 0 1280x720x24" "$game" --data-dir "$data" --screenshot "$out/.raw/$name.png" --at "$at" "$@" \
    > /dev/null 2>&1 || { echo "no picture for $name" >&2; return 1; }
  if command -v pngquant > /dev/null; then
    pngquant --quality 70-90 --speed 1 --force --output "$out/$name.png" "$out/.raw/$name.png"
  else
    mv "$out/.raw/$name.png" "$out/$name.png"
  fi
  echo "$out/$name.png"
}

shot menu 1.5 --quality "$quality" --scene MainMenu
shot showroom 1.5 --quality "$quality" --scene CharacterSelection
shot level03 7 --quality "$quality" --level 3
shot level12 7 --quality "$quality" --level 12
shot level40 7 --quality "$quality" --level 40
shot level50-night 7 --quality "$quality" --level 50
shot level12-low 7 --quality low --level 12
