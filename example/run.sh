#!/bin/sh
# Runs meridox on the bundled example, in fresh working directories, in both
# modes, prints the meridox-eval table of each result, then refines the
# sequence-mode alignment with meridox-refine and prints its table. The example is a
# generated pair of networks of about 40 proteins descended from one ancestor,
# so the true pairs are known (truth.txt). It was made by
#   bench/quality/generate_benchmark.py --proteins 40 --divergence low --seed 7 \
#       --out example
# Usage: sh example/run.sh BUILD_DIR
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
data="$top/example"
rm -rf "$top/example-run"

# Aligns the example in $1 (sequence or function) and reports on it.
run_mode() {
  mode=$1
  run="$top/example-run/$mode"
  mkdir -p "$run"
  cp "$data"/network_a.txt "$data"/network_b.txt "$data"/scores.txt "$run"/
  # meridox finds the communities of both networks with the community finder,
  # which it runs from its working directory.
  cp "$top/$build/CFinder_commandline" "$run"/
  cd "$run"
  if [ "$mode" = function ]; then
    # The function mode reads the ontology and the association file from the
    # working directory under these fixed names.
    cp "$data"/gene_ontology.1_2.obo "$data"/intact.gene_assocs.txt "$data"/annotations.gaf .
    "$top/$build/meridox" network_a.txt network_b.txt scores.txt annotations.gaf >meridox.log
  else
    "$top/$build/meridox" network_a.txt network_b.txt scores.txt >meridox.log
  fi
  echo "== $mode mode, in $run"
  echo "Progress lines:         $run/meridox.log"
  echo "Aligned pairs:          $run/net1_net2.meridox.nodes_algn.txt"
  echo "Conserved interactions: $run/net1_net2.meridox.edges_algn.txt"
  echo
  "$top/$build/meridox-eval" network_a.txt network_b.txt net1_net2.meridox.nodes_algn.txt \
    --truth "$data"/truth.txt --go "$data"/annotations.gaf
  echo
}

run_mode sequence
run_mode function

# Refines the sequence-mode alignment and prints its table again: before
# (above) and after.
run="$top/example-run/sequence"
cd "$run"
"$top/$build/meridox-refine" network_a.txt network_b.txt scores.txt \
  net1_net2.meridox.nodes_algn.txt -o refined.nodes_algn.txt --edges refined.edges_algn.txt \
  2>refine.log
echo "== sequence mode refined by meridox-refine, in $run"
echo "Search summary:         $run/refine.log"
echo "Refined pairs:          $run/refined.nodes_algn.txt"
echo "Conserved interactions: $run/refined.edges_algn.txt"
echo
"$top/$build/meridox-eval" network_a.txt network_b.txt refined.nodes_algn.txt \
  --truth "$data"/truth.txt --go "$data"/annotations.gaf
