#!/bin/sh
# Builds the assignment solver benchmark in a release build and runs it on
# synthetic matrices of growing size, on many community-sized problems, on
# dense matrices with each form of the column passes (plain and vector), and, when the
# shared data is present, on the yeast-human similarity matrix.
# Usage: sh bench/solver/hungarian_bench.sh [BUILD_DIR]   (after make release)
set -e
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(cd "${1:-$root/build}" && pwd)
if [ ! -f "$out/CMakeCache.txt" ]; then
  echo "hungarian_bench: no build in $out; run make release first"
  exit 1
fi
cmake --build "$out" --target hungarian_bench >/dev/null
for size in "1000 1000" "3000 3000" "6000 6000" "6000 15000" "15000 6000"; do
  "$out/hungarian_bench" synth $size
done
"$out/hungarian_bench" small 20000 150 40
for size in "3000 3000" "8000 8000"; do
  "$out/hungarian_bench" dense $size
done
data=$root/../shared/data/sc-hs
if [ -d "$data" ]; then
  gunzip -c "$data/scores.txt.gz" > "$out/sc-hs-scores.txt"
  "$out/hungarian_bench" real "$data/sc.net" "$data/hs.net" "$out/sc-hs-scores.txt"
  rm -f "$out/sc-hs-scores.txt"
fi
