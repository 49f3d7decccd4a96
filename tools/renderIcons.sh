#!/usr/bin/env bash
# Renders data/icons/org.quorvane.Quorvane.svg into the PNG sizes committed beside it; run after
# changing the SVG. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"

for size in 16 32 48 64 128 256; do
  mkdir -p "$size"
  rsvg-convert --width "$size" --height "$size" org.quorvane.Quorvane.svg --output "$size/org.quorvane.Quorvane.png"
done
