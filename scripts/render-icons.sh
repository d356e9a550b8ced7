#!/usr/bin/env bash
# Renders the icon's PNG sizes for the hicolor theme from data/icons/tarnel.svg.
# The PNGs are committed, so that building needs no renderer; run this after
# changing the SVG. Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" tarnel.svg -o "tarnel-$size.png"
done
