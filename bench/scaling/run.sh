#!/bin/sh
# Scaling of a sequence-mode run: time and peak memory for generated pairs of
# 2,500 to 40,000 proteins a side (bench/quality/generate_benchmark.py,
# divergence mid, seed 7, communities from the finder), a projection to two
# proteomes of 100,000, and a plot (gnuplot, when installed) in
# bench/out/scaling.svg.
#
# usage: sh bench/scaling/run.sh BUILD_DIR [SIZES...]
set -eu
build=$(cd "${1:-build}" && pwd)
shift || true
sizes=${*:-2500 5000 10000 20000 40000}
top=$(cd "$(dirname "$0")/../.." && pwd)
out="$top/bench/out"
mkdir -p "$out"
table="$out/scaling.dat"
: > "$table"

echo "== sequence mode, generated pairs (divergence mid, seed 7); elapsed and CPU seconds, peak MB"
printf "%8s %8s %8s %9s %9s %8s %8s %7s\n" ancestral "|A|" "|B|" scores elapsed cpu extension MB
. "$top/bench/scaling/generated_runs.sh"
for n in $sizes; do
  gen=$(generated_pair "$top" "$out" "$n")
  run="$gen/run"
  fresh_run_folder "$build" "$run"
  timed_meridox "$build" "$run" "$n" ../network_a.txt ../network_b.txt ../scores.txt
  a=$(summary_count "$gen" proteins_a)
  b=$(summary_count "$gen" proteins_b)
  lines=$(summary_count "$gen" score_lines)
  ext=$(awk '/time extension/ { print $4 }' "$run/meridox.err")
  read -r wall user sys kb < "$run/time.txt"
  echo "$n $a $b $lines $wall $user $sys $kb $ext" >> "$table"
  awk -v n="$n" -v a="$a" -v b="$b" -v l="$lines" -v w="$wall" -v u="$user" -v s="$sys" \
      -v k="$kb" -v e="$ext" \
    'BEGIN { printf "%8d %8d %8d %9d %9.2f %8.2f %8.2f %7.0f\n", n, a, b, l, w, u + s, e, k / 1024 }'
done

# Projection to 100,000 proteins a side from the two largest runs: time and
# memory grow as a power of the size, the power fitted between them.
awk 'NR > 0 { n[NR] = $2; t[NR] = $6 + $7; m[NR] = $8 / 1024; k = NR }
  END {
    if (k < 2) exit
    p = log(t[k] / t[k - 1]) / log(n[k] / n[k - 1])
    q = log(m[k] / m[k - 1]) / log(n[k] / n[k - 1])
    printf "projection to 100,000 proteins a side: CPU %.0f s (time grows as size^%.2f), peak %.0f MB (memory as size^%.2f)\n",
      t[k] * (100000 / n[k]) ^ p, p, m[k] * (100000 / n[k]) ^ q, q
  }' "$table"

. "$top/bench/scaling/plot.sh"
plot_scaling "$table" "$out/scaling.svg" "meridox, sequence mode: generated pairs, divergence mid" 6 7 8
