#!/bin/sh
# Times full sequence-mode runs of meridox, stage by stage, with peak memory.
#   1. generated proteome-size inputs (bench/alignment/gen_inputs.py, 6,000 x 15,000
#      proteins by default; communities files generated, so no finder runs);
#   2. the real yeast-human pair in ../shared/data/sc-hs when it is there (its
#      scores are unpacked into a temporary folder, never into the project).
# Usage: sh bench/alignment/run.sh BUILD_DIR [SIZE_A SIZE_B]
# Results land in bench/out/ (stage times, /usr/bin/time -v, standard output).
set -eu
build=${1:-build}
size_a=${2:-6000}
size_b=${3:-15000}
top=$(cd "$(dirname "$0")/../.." && pwd)
meridox="$top/$build/meridox"
out="$top/bench/out"
mkdir -p "$out"

# Runs meridox in folder $1 on the files $2 $3 $4 and reports its stage times
# and peak memory.
run_case() {
  dir=$1
  shift
  finder="$top/$build/CFinder_commandline"
  if [ -x "$finder" ] && [ ! -e "$dir/CFinder_commandline" ]; then
    ln -s "$finder" "$dir/CFinder_commandline"
  fi
  (cd "$dir" && MERIDOX_STAGE_TIMES=1 /usr/bin/time -v "$meridox" "$@" \
      >meridox.out 2>meridox.err) || echo "meridox failed, see $dir/meridox.err"
  grep '^meridox: time' "$dir/meridox.err" | sed 's/^meridox: time /  /'
  grep -E 'Elapsed \(wall|Maximum resident' "$dir/meridox.err" | sed 's/^\s*/  /'
  echo "  aligned pairs: $(wc -l <"$dir/net1_net2.meridox.nodes_algn.txt" 2>/dev/null || echo -)," \
       "conserved interactions: $(wc -l <"$dir/net1_net2.meridox.edges_algn.txt" 2>/dev/null || echo -)"
}

gen="$out/gen-${size_a}x${size_b}"
if [ ! -f "$gen/scores.txt" ]; then
  python3 "$top/bench/alignment/gen_inputs.py" "$gen" --size-a "$size_a" --size-b "$size_b"
fi
run="$out/run-${size_a}x${size_b}"
rm -rf "$run"
mkdir -p "$run"
cp "$gen/Communities_net1.txt" "$gen/Communities_net2.txt" "$run"/
echo "Generated inputs, $size_a x $size_b proteins ($run):"
run_case "$run" "$gen/net_a.txt" "$gen/net_b.txt" "$gen/scores.txt"

data="$top/../shared/data/sc-hs"
if [ -f "$data/scores.txt.gz" ]; then
  run="$out/run-sc-hs"
  rm -rf "$run"
  mkdir -p "$run"
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  gunzip -c "$data/scores.txt.gz" >"$tmp/scores.txt"
  echo "Yeast-human, sc.net x hs.net ($run):"
  run_case "$run" "$data/sc.net" "$data/hs.net" "$tmp/scores.txt"
fi
