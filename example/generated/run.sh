#!/bin/sh
# Aligns the generated example (two networks of about 40 proteins descended
# from one ancestor, with the true pairs known) and prints the meridox-eval
# table of the result.
# Usage: sh example/generated/run.sh BUILD_DIR [function]
# With "function" the run blends in GO similarity (the ontology and the
# association file are copied into the working folder).
# The files were made by:
#   bench/quality/generate_benchmark.py --proteins 40 --divergence low --seed 7 \
#       --out example/generated
set -eu
build=${1:-build}
mode=${2:-sequence}
top=$(cd "$(dirname "$0")/../.." && pwd)
data="$top/example/generated"
run="$top/example-run/generated"
rm -rf "$run"
mkdir -p "$run"
cp "$data"/network_a.txt "$data"/network_b.txt "$data"/scores.txt "$run"/
if [ -x "$top/$build/CFinder_commandline" ]; then
  cp "$top/$build/CFinder_commandline" "$run"/
fi
cd "$run"
if [ "$mode" = function ]; then
  cp "$data"/gene_ontology.1_2.obo "$data"/intact.gene_assocs.txt "$data"/annotations.gaf .
  "$top/$build/meridox" network_a.txt network_b.txt scores.txt annotations.gaf > meridox.log
else
  "$top/$build/meridox" network_a.txt network_b.txt scores.txt > meridox.log
fi
echo "meridox finished (progress lines in $run/meridox.log); quality of its alignment:"
echo
"$top/$build/meridox-eval" "$data"/network_a.txt "$data"/network_b.txt \
  net1_net2.meridox.nodes_algn.txt --truth "$data"/truth.txt --go "$data"/annotations.gaf
