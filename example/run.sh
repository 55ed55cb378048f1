#!/bin/sh
# Runs meridox on the bundled example in a fresh working directory: first the
# sequence mode in example-run/, then the function mode in
# example-run/function/ (with the example ontology and association file under
# the fixed names the function mode reads from its working directory).
# Usage: sh example/run.sh BUILD_DIR
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
run="$top/example-run"
rm -rf "$run"
mkdir -p "$run"
cp "$top"/example/network_a.txt "$top"/example/network_b.txt "$top"/example/scores.txt "$run"/
# meridox runs the community finder from its working directory and finds the
# communities of both networks with it.
cp "$top/$build/CFinder_commandline" "$run"/
cd "$run"
"$top/$build/meridox" network_a.txt network_b.txt scores.txt | tee meridox.log
echo
echo "Example run finished in $run (standard output saved in meridox.log)."
echo "Aligned pairs:          $run/net1_net2.meridox.nodes_algn.txt"
echo "Conserved interactions: $run/net1_net2.meridox.edges_algn.txt"

fun="$run/function"
mkdir -p "$fun"
cp "$top"/example/network_a.txt "$top"/example/network_b.txt "$top"/example/scores.txt \
  "$top"/example/annotations.txt "$fun"/
cp "$top/example/ontology.obo" "$fun/gene_ontology.1_2.obo"
cp "$top/example/associations.txt" "$fun/intact.gene_assocs.txt"
# Communities found by the first run are reused.
for f in "$run"/Communities_net1.txt "$run"/Communities_net2.txt; do
  if [ -f "$f" ]; then cp "$f" "$fun"/; fi
done
cd "$fun"
echo
"$top/$build/meridox" network_a.txt network_b.txt scores.txt annotations.txt | tee meridox.log
echo
echo "Function-mode run finished in $fun (standard output saved in meridox.log)."
echo "Aligned pairs:          $fun/net1_net2.meridox.nodes_algn.txt"
echo "Conserved interactions: $fun/net1_net2.meridox.edges_algn.txt"
