#!/bin/sh
# Scaling of a function-mode run: time and peak memory for generated pairs of
# 2,500 to 40,000 ancestral proteins (bench/quality/generate_benchmark.py,
# divergence mid, seed 7, with their own ontology and annotations, the
# communities from the finder), the extension's largest assignment of each,
# a projection of the peak memory to two proteomes of 100,000, and a plot
# (gnuplot, when installed) in bench/out/function_scaling.svg.
#
# usage: sh bench/function_mode/scaling.sh BUILD_DIR [SIZES...]
# FUNCTION_MODE_100K=1 (without SIZES) runs the pair of 100,000 alone (about
# 20 GB at its peak: on a machine of 24 GB with nothing else running; see
# docs/benchmarks.md). Each size's line of bench/out/function_scaling.dat is
# replaced by its new run; the plot and the projection take every size there.
set -eu
build=$(cd "${1:-build}" && pwd)
shift || true
default_sizes="2500 5000 10000 20000 40000"
if [ "${FUNCTION_MODE_100K:-0}" = 1 ]; then default_sizes=100000; fi
sizes=${*:-$default_sizes}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/bench/out"
mkdir -p "$out"
table="$out/function_scaling.dat"
touch "$table"
cmake --build "$build" --target meridox CFinder_commandline >/dev/null

echo "== function mode, generated pairs (divergence mid, seed 7); elapsed and CPU seconds, peak MB,"
echo "   the extension's largest assignment (candidates of A x B) and its matrix in MB"
printf "%9s %8s %8s %9s %8s %9s %7s %17s %7s\n" ancestral "|A|" "|B|" elapsed cpu extension MB \
  "largest step" "its MB"
. "$top/bench/scaling/generated_runs.sh"
for n in $sizes; do
  gen=$(generated_pair "$top" "$out" "$n")
  run="$gen/function-run"
  fresh_run_folder "$build" "$run"
  cp "$gen/gene_ontology.1_2.obo" "$gen/intact.gene_assocs.txt" "$run/"
  timed_meridox "$build" "$run" "$n" ../network_a.txt ../network_b.txt ../scores.txt \
    ../annotations.gaf
  a=$(summary_count "$gen" proteins_a)
  b=$(summary_count "$gen" proteins_b)
  ext=$(awk '/time extension/ { print $4 }' "$run/meridox.err")
  # The largest neighbourhood similarity matrix of the extension, in cells.
  step=$(awk '/^Start getting neighbours of candidate/ { c = $(NF - 1) * $NF; if (c > m) { m = c; s = $(NF - 1) " x " $NF } }
    END { print (m ? m : 0), (s ? s : "none") }' "$run/meridox.out")
  cells=${step%% *}
  shape=${step#* }
  read -r wall user sys kb < "$run/time.txt"
  { grep -v "^$n " "$table" || true; echo "$n $a $b $wall $user $sys $kb ${ext:-0} $cells"; } |
    sort -n > "$table.new"
  mv "$table.new" "$table"
  awk -v n="$n" -v a="$a" -v b="$b" -v w="$wall" -v u="$user" -v s="$sys" -v k="$kb" \
      -v e="${ext:-0}" -v c="$cells" -v shape="$shape" \
    'BEGIN { printf "%9d %8d %8d %9.2f %8.2f %9.2f %7.0f %17s %7.0f\n", n, a, b, w, u + s, e,
             k / 1024, shape, c * 8 / 1048576 }'
done

# Projection to 100,000 ancestral proteins from the two largest runs below
# it: the peak is the extension's largest matrix (8 bytes a cell, its side
# growing with the size) plus the rest, each part grown as a power of the
# size fitted between the two runs; time likewise.
awk '$1 < 100000 { k++; n[k] = $1; t[k] = $5 + $6; m[k] = $7 / 1024; c[k] = $9 * 8 / 1048576 }
  END {
    if (k < 2) exit
    r = 100000 / n[k]
    p = log(t[k] / t[k - 1]) / log(n[k] / n[k - 1])
    q = log(c[k] / c[k - 1]) / log(n[k] / n[k - 1])
    rest1 = m[k - 1] - c[k - 1]; rest2 = m[k] - c[k]
    s = log(rest2 / rest1) / log(n[k] / n[k - 1])
    printf "projection to 100,000 ancestral proteins: CPU %.0f s (time grows as size^%.2f); peak %.1f GB: the largest matrix %.1f GB (as size^%.2f) and %.2f GB besides (as size^%.2f)\n",
      t[k] * r ^ p, p, (c[k] * r ^ q + rest2 * r ^ s) / 1024, c[k] * r ^ q / 1024, q,
      rest2 * r ^ s / 1024, s
  }' "$table"

. "$top/bench/scaling/plot.sh"
plot_scaling "$table" "$out/function_scaling.svg" "meridox, function mode: generated pairs, divergence mid" 5 6 7
