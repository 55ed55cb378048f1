#!/bin/sh
# Times reading the networks, the score file and the normalisation on
# proteome-size inputs, side by side with a plain awk scan of the same score
# file, and reports peak memory against the size of the score matrices.
# Elapsed and CPU seconds are both printed: meridox reads a large plain file
# on both cores (a gzip file: one core inflates, the other parses), so its
# elapsed time can be below its CPU time; on a loaded machine compare both.
#
# usage: sh bench/foundation/run.sh BUILD_DIR [SIZE_A SIZE_B EDGES_A EDGES_B TRIPLES]
set -eu
build=$(cd "${1:-build}" && pwd)
na=${2:-20000}; nb=${3:-6000}; ea=${4:-500000}; eb=${5:-150000}; triples=${6:-10000000}
top=$(cd "$(dirname "$0")/../.." && pwd)
work="$top/bench/out/foundation-$na-$nb-$triples"
mkdir -p "$work"
cmake --build "$build" --target bench_generate bench_until_normalised >/dev/null
if [ ! -f "$work/scores.txt" ]; then
  echo "generating $na x $nb proteins, $triples score triples in $work"
  "$build/bench_generate" "$na" "$nb" "$ea" "$eb" "$triples" 1 "$work"
fi
cd "$work"
# The run continues with the alignment after normalising; time it up to there.
echo "== meridox up to the normalised scores (stage times in seconds)"
MERIDOX_STAGE_TIMES=1 /usr/bin/time -f "peak memory %M KB" \
  timeout 600 "$build/meridox" net_a.txt net_b.txt scores.txt 2>&1 >/dev/null |
  awk '/time (networks|allocation|scores|normalisation)/ { t += $4; print } /peak/ { print }
       END { printf "until normalised: %.2f s\n", t }' || true
echo "== side by side, three times: meridox's stages up to the normalised scores, then an awk scan"
for round in 1 2 3; do
  /usr/bin/time -f "meridox until normalised: %e s (CPU %U + %S s), peak memory %M KB" \
    "$build/bench_until_normalised" net_a.txt net_b.txt scores.txt >/dev/null 2>/tmp/bench_un.$$ || true
  tail -n 1 /tmp/bench_un.$$
  /usr/bin/time -f "mawk scan: %e s (CPU %U + %S s)" mawk '{ if ($3 > m) m = $3 } END { print m }' scores.txt >/dev/null
done
if [ ! -f scores.txt.gz ]; then gzip -k -6 scores.txt; fi
echo "== the same, compressed: meridox on scores.txt.gz, then zcat | mawk"
for round in 1 2 3; do
  /usr/bin/time -f "meridox until normalised, gzip input: %e s (CPU %U + %S s), peak memory %M KB" \
    "$build/bench_until_normalised" net_a.txt net_b.txt scores.txt.gz >/dev/null 2>/tmp/bench_un.$$ || true
  tail -n 1 /tmp/bench_un.$$
  /usr/bin/time -f "zcat | mawk scan: %e s (CPU %U + %S s, both programs)" sh -c \
    "zcat scores.txt.gz | mawk '{ if (\$3 > m) m = \$3 } END { print m }'" >/dev/null
done
rm -f /tmp/bench_un.$$
awk -v a="$na" -v b="$nb" 'BEGIN {
  printf "a dense cross-network matrix would need %.0f KB; the sparse table needs 12 bytes per scored pair\n",
    8 * a * b / 1024 }'
