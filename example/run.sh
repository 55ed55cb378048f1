#!/bin/sh
# Runs meridox on the bundled example, in fresh working directories, in both
# modes, prints the meridox-eval table of each result and, where Graphviz is
# installed, draws each alignment's largest conserved subgraph as SVG; where
# the browser libraries are fetched (make report-libs), writes each
# alignment's report page and, with chromium, a screenshot of it
# (example-run/MODE/report.png; example-run/report.png is the sequence
# mode's); then refines the sequence-mode alignment with meridox-refine and
# prints its table.
# The example is a generated pair of networks of about 40 proteins descended from one ancestor,
# so the true pairs are known (truth.txt). It was made by
#   bench/quality/generate_benchmark.py --proteins 40 --divergence low --seed 7 \
#       --out example
# Usage: sh example/run.sh BUILD_DIR
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
data="$top/example"
rm -rf "$top/example-run"

# Aligns the example in $1 (sequence or function) and reports on it. The
# inputs stay in example/; -C puts the run's files (communities, results) in
# example-run/MODE, and meridox finds the community finder beside itself.
run_mode() {
  mode=$1
  run="$top/example-run/$mode"
  mkdir -p "$run"
  cd "$data"
  if [ "$mode" = function ]; then
    "$top/$build/meridox" -C "$run" --ontology gene_ontology.1_2.obo \
      --associations intact.gene_assocs.txt \
      network_a.txt network_b.txt scores.txt annotations.gaf >"$run/meridox.log"
  else
    "$top/$build/meridox" -C "$run" network_a.txt network_b.txt scores.txt >"$run/meridox.log"
  fi
  echo "== $mode mode, in $run"
  echo "Progress lines:         $run/meridox.log"
  echo "Aligned pairs:          $run/net1_net2.meridox.nodes_algn.txt"
  echo "Conserved interactions: $run/net1_net2.meridox.edges_algn.txt"
  set -- network_a.txt network_b.txt "$run/net1_net2.meridox.nodes_algn.txt" \
    --truth truth.txt --go annotations.gaf
  if command -v sfdp >/dev/null 2>&1; then
    set -- "$@" --svg "$run/alignment.svg"
    echo "Picture:                $run/alignment.svg (open it in a web browser)"
  else
    echo "Picture:                not drawn: Graphviz's sfdp is missing (apt-get install graphviz)"
  fi
  if [ -f "$top/$build/report-libs/libraries.txt" ]; then
    set -- "$@" --html "$run/report.html"
    echo "Report page:            $run/report.html (open it in a web browser)"
  else
    echo "Report page:            not written: the browser libraries are not fetched"
    echo "                        (make report-libs, then make example again)"
  fi
  echo
  "$top/$build/meridox-eval" "$@"
  echo
  if [ -f "$run/report.html" ]; then
    screenshot "$run/report.html" "$run/report.png"
  fi
}

# A screenshot of the page $1 as headless Chromium draws it, into $2.
screenshot() {
  if ! command -v chromium >/dev/null 2>&1; then
    echo "Screenshot:             not taken: chromium is not installed"
    return
  fi
  profile=$(mktemp -d)
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --proxy-server=http://127.0.0.1:9 --user-data-dir="$profile" \
    --virtual-time-budget=30000 --window-size=1400,2200 --screenshot="$2" \
    "file://$1" >/dev/null 2>&1 || true
  rm -rf "$profile"
  if [ -f "$2" ]; then
    echo "Screenshot:             $2"
  else
    echo "Screenshot:             chromium could not take it"
  fi
  echo
}

run_mode sequence
run_mode function
if [ -f "$top/example-run/sequence/report.png" ]; then
  cp "$top/example-run/sequence/report.png" "$top/example-run/report.png"
fi

# Refines the sequence-mode alignment and prints its table again: before
# (above) and after.
run="$top/example-run/sequence"
cd "$data"
"$top/$build/meridox-refine" network_a.txt network_b.txt scores.txt \
  "$run/net1_net2.meridox.nodes_algn.txt" -o "$run/refined.nodes_algn.txt" \
  --edges "$run/refined.edges_algn.txt" 2>"$run/refine.log"
echo "== sequence mode refined by meridox-refine, in $run"
echo "Search summary:         $run/refine.log"
echo "Refined pairs:          $run/refined.nodes_algn.txt"
echo "Conserved interactions: $run/refined.edges_algn.txt"
echo
"$top/$build/meridox-eval" network_a.txt network_b.txt "$run/refined.nodes_algn.txt" \
  --truth truth.txt --go annotations.gaf
