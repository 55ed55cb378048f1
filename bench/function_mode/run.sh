#!/bin/sh
# Benchmark of the function mode: the scaling of whole runs with the size
# (scaling.sh), stage times of whole runs, and the function table
# against the straightforward pair-by-pair computation on the same inputs; on
# the 20,000 pair, the merge and the core mapping in processor seconds, and
# the small-problem solver against CHungarian on a sample of the pairs of
# communities (core_and_merge.cpp).
#
# Usage: sh bench/function_mode/run.sh [BUILD_DIR]   (from the project's top folder)
#
# The parts after the scaling need the real data folder ../shared/data (the Gene Ontology and the
# yeast-noise set). Every run happens in a temporary folder, removed at the end.
# Empty communities files are put in the run folders of the real and random
# sets: the alignment stages fall back to mutual best pairs. The generated
# pair of 20,000 proteins a side (bench/out/scaling-20000, made when missing)
# is aligned as a user would, with the finder's communities.
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/../.." && pwd)
data="$top/../shared/data"
obo_gz="$data/go/go-basic-2022-07-01.obo.gz"
yeast="$data/yeast-noise"
echo "== scaling of whole function-mode runs (bench/function_mode/scaling.sh)"
sh "$top/bench/function_mode/scaling.sh" "$build"
if [ ! -f "$obo_gz" ] || [ ! -d "$yeast" ]; then
  echo "function_mode: no real data in $data; skipped"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== function mode: building the merge comparison and the stage clock"
cmake --build "$build" --target bench_merge_compare bench_core_and_merge >/dev/null

# A run folder: the ontology, the association file, empty communities files.
prepare() {
  mkdir -p "$1"
  gzip -dc "$obo_gz" > "$1/gene_ontology.1_2.obo"
  cp "$2" "$1/intact.gene_assocs.txt"
  : > "$1/Communities_net1.txt"
  : > "$1/Communities_net2.txt"
}

# Runs meridox with stage times; prints them, the peak memory and the CPU seconds.
timed_run() {
  (cd "$1" && shift && MERIDOX_STAGE_TIMES=1 /usr/bin/time -f "meridox: peak memory %M KB, wall %e s, CPU %U s user + %S s system" \
    "$top/$build/meridox" "$@" > meridox.log 2> times.log || true)
  grep '^meridox: ' "$1/times.log"
}

echo "== yeast-noise (1,004 x 1,004, real annotations)"
prepare "$work/yeast" "$yeast/annotations.gaf"
timed_run "$work/yeast" "$yeast/syeast0.net" "$yeast/syeast25.net" "$yeast/scores.txt" \
  "$yeast/annotations.gaf"
(cd "$work/yeast" && "$top/$build/bench_merge_compare" "$yeast/syeast0.net" "$yeast/syeast25.net" \
  "$yeast/scores.txt" "$yeast/annotations.gaf")

echo "== generated 1,500 x 3,750, one to five random GO terms per protein"
python3 "$top/bench/function_mode/generate.py" "$work/small" "$work/yeast/gene_ontology.1_2.obo" 1500 3750
prepare "$work/small" "$work/small/annotations.gaf"
(cd "$work/small" && "$top/$build/bench_merge_compare" net_a.txt net_b.txt scores.txt annotations.gaf)

echo "== generated 6,000 x 15,000, one to five random GO terms per protein"
python3 "$top/bench/function_mode/generate.py" "$work/big" "$work/yeast/gene_ontology.1_2.obo" 6000 15000
prepare "$work/big" "$work/big/annotations.gaf"
timed_run "$work/big" net_a.txt net_b.txt scores.txt annotations.gaf

echo "== generated pair of 20,000 ancestral proteins (generate_benchmark.py, mid, seed 7), its own ontology"
pair="$top/bench/out/scaling-20000"
if [ ! -f "$pair/scores.txt" ]; then
  python3 "$top/bench/quality/generate_benchmark.py" --proteins 20000 --divergence mid --seed 7 \
    --out "$pair" > /dev/null
fi
mkdir -p "$work/pair"
cp "$pair/gene_ontology.1_2.obo" "$pair/intact.gene_assocs.txt" "$work/pair/"
ln -s "$top/$build/CFinder_commandline" "$work/pair/CFinder_commandline"
timed_run "$work/pair" "$pair/network_a.txt" "$pair/network_b.txt" "$pair/scores.txt" \
  "$pair/annotations.gaf"
echo "-- the merge and the core mapping again, in processor seconds, with the communities just found"
(cd "$work/pair" && "$top/$build/bench_core_and_merge" "$pair/network_a.txt" "$pair/network_b.txt" \
  "$pair/scores.txt" "$pair/annotations.gaf")
