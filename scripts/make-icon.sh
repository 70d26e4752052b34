#!/usr/bin/env bash
# Remakes assets/csv2avi.ico, the Windows program's icon, from assets/csv2avi.svg: each size
# is drawn from the drawing itself (not scaled down from the largest), then all go into one
# .ico. Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "make-icon: $tool is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 32 48 256)
pngs=()
for size in "${sizes[@]}"; do
  rsvg-convert -w "$size" -h "$size" -o "$work/$size.png" "$root/assets/csv2avi.svg"
  pngs+=("$work/$size.png")
done
convert "${pngs[@]}" "$root/assets/csv2avi.ico"
echo "make-icon: wrote $root/assets/csv2avi.ico (${sizes[*]} pixels)"
