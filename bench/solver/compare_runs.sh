#!/bin/sh
# Runs two meridox binaries on the same generated pair (a folder made by
# bench/quality/generate_benchmark.py) in the sequence mode and the function
# mode, each in a folder of its own with the finder beside it, and compares
# standard output and both result files byte for byte.
# Usage: sh bench/solver/compare_runs.sh OLD_MERIDOX NEW_MERIDOX FINDER PAIR_DIR WORK_DIR
set -eu
old=$(realpath "$1"); new=$(realpath "$2"); finder=$(realpath "$3")
pair=$(realpath "$4"); work=$5
status=0
for mode in sequence function; do
  for which in old new; do
    dir="$work/$mode-$which"
    rm -rf "$dir"; mkdir -p "$dir"
    ln -s "$finder" "$dir/CFinder_commandline"
    set -- "$pair/network_a.txt" "$pair/network_b.txt" "$pair/scores.txt"
    if [ "$mode" = function ]; then
      cp "$pair/gene_ontology.1_2.obo" "$pair/intact.gene_assocs.txt" "$dir/"
      set -- "$@" "$pair/annotations.gaf"
    fi
    bin=$old; [ "$which" = new ] && bin=$new
    (cd "$dir" && "$bin" "$@" > stdout.txt 2> stderr.txt) || echo "$mode $which: status $?"
  done
  for f in stdout.txt net1_net2.meridox.nodes_algn.txt net1_net2.meridox.edges_algn.txt; do
    if cmp -s "$work/$mode-old/$f" "$work/$mode-new/$f"; then
      echo "$mode: $f identical"
    else
      echo "$mode: $f DIFFERS"; status=1
    fi
  done
done
exit $status
