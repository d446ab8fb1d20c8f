#!/usr/bin/env bash
# Rebuilds data/geo/amazon-water-mask.png from the GSHHG shorelines.
# Needs the Debian 12 packages gmt, gmt-gshhg-full and netpbm:
#   sudo apt-get install gmt gmt-gshhg-full netpbm
# Usage: tools/geo/make_water_mask.sh [output.png]   (default: data/geo/amazon-water-mask.png)
set -euo pipefail

raiz="$(cd "$(dirname "$0")/../.." && pwd)"
saida="${1:-$raiz/data/geo/amazon-water-mask.png}"
for ferramenta in gmt pnmtopng; do
  command -v "$ferramenta" >/dev/null || { echo "make_water_mask: '$ferramenta' is missing (apt-get install gmt gmt-gshhg-full netpbm)" >&2; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
saida="$(realpath -m "$saida")"
# gmt leaves a gmt.history file where it runs: keep it in the scratch folder.
cd "$tmp"

# Manaus to Parintins, 0.0005 degree nodes (8001 x 3201), full-resolution shorelines;
# -N0/0/1/0/0: only the inside of lakes and river-lakes (GSHHG level 2) counts as water.
gmt grdlandmask -R-60.40/-56.40/-3.70/-2.10 -I0.0005 -Df -N0/0/1/0/0 -G"$tmp/water.nc"
# One byte per node, row 0 at the north edge.
gmt grd2xyz "$tmp/water.nc" -ZTLc > "$tmp/water.raw"
tamanho=$(stat -c %s "$tmp/water.raw")
if [ "$tamanho" -ne $((8001 * 3201)) ]; then
  echo "make_water_mask: expected $((8001 * 3201)) bytes from gmt, got $tamanho" >&2
  exit 1
fi
# Water 1 -> 255, then a plain PGM header and PNG.
{ printf 'P5\n8001 3201\n255\n'; tr '\001' '\377' < "$tmp/water.raw"; } > "$tmp/water.pgm"
pnmtopng "$tmp/water.pgm" > "$tmp/water.png"
mv "$tmp/water.png" "$saida"
echo "wrote $saida"
