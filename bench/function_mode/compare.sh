#!/bin/sh
# Byte comparison of meridox against a reference build of an earlier commit
# (by default ac8325a, the last one whose function mode kept a dense score
# table): standard output, standard error, exit status and both result files
# must be identical, in both modes. The reference runs once per input; this
# build runs twice, confined to one core (taskset -c 0: both threads share
# it) and free on both cores, so that no result may depend on thread timing.
#
# Inputs: generated pairs with known answers (bench/quality/generate_benchmark.py)
# of the sizes, divergences and seeds in COMPARE_CASES (SIZE:DIVERGENCE:SEED
# words), the bundled example, yeast-noise with the real Gene Ontology (when
# ../shared/data holds them), and a fixture whose term similarity above 1
# stops the run during the function merge. Each input's communities files
# are made once (by this build's finder) and copied into every run folder,
# so that every run reads the same communities.
#
# usage: sh bench/function_mode/compare.sh [BUILD_DIR]
# Environment: COMPARE_CASES (default below), COMPARE_REF_COMMIT (ac8325a),
# COMPARE_REF_DIR (build-ref: built from the commit when it holds no
# meridox). Prints one line per run with its seconds and peak memory, and
# "compare: N runs, all identical" or the differences (status 1).
set -eu
build=$(cd "${1:-build}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
data=${MERIDOX_SHARED_DATA:-$top/../shared/data}
cases=${COMPARE_CASES:-"2500:low:1 2500:mid:1 2500:high:1 2500:mid:2 5000:low:3 5000:mid:3 5000:high:3 10000:mid:7 10000:high:2 20000:mid:7"}
ref_commit=${COMPARE_REF_COMMIT:-ac8325a}
ref=${COMPARE_REF_DIR:-$top/build-ref}

if [ ! -x "$ref/meridox" ]; then
  echo "== building the reference meridox of $ref_commit in $ref"
  rm -rf "$ref"
  mkdir -p "$ref/src"
  git -C "$top" archive "$ref_commit" | tar -x -C "$ref/src"
  cmake -S "$ref/src" -B "$ref/build" -DCMAKE_BUILD_TYPE=Release -DMERIDOX_TESTS=OFF >/dev/null
  cmake --build "$ref/build" -j 2 --target meridox CFinder_commandline >/dev/null
  cp "$ref/build/meridox" "$ref/build/CFinder_commandline" "$ref/"
fi
cmake --build "$build" --target meridox CFinder_commandline >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0
differences=0

# run WHO COMMON FOLDER ARGS...: one run of meridox in FOLDER, made from the
# files in COMMON, with its status and time noted there.
run() {
  who=$1
  from=$2
  dir=$3
  shift 3
  mkdir -p "$dir"
  cp "$from/"* "$dir/"
  case $who in
    ref) set -- "$ref/meridox" "$@" ;;
    one) set -- taskset -c 0 "$build/meridox" "$@" ;;
    two) set -- "$build/meridox" "$@" ;;
  esac
  (cd "$dir" && /usr/bin/time -f "%e %U %S %M" -o time.txt "$@" > stdout.txt 2> stderr.txt &&
    echo 0 > status.txt || echo "$?" > status.txt)
  # /usr/bin/time notes a non-zero status on its first line: keep the last.
  tail -n 1 "$dir/time.txt" > "$dir/time.last"
}

# compare NAME COMMON ARGS...: the reference, then this build on one and on
# two cores, in folders under $work/NAME made from the files in COMMON, then
# the comparison of what each wrote.
compare() {
  name=$1
  from=$2
  shift 2
  for who in ref one two; do
    run "$who" "$from" "$work/$name/$who" "$@"
    read -r wall user sys kb < "$work/$name/$who/time.last"
    printf "  %-28s %-4s %8.2f s elapsed %8.2f s CPU %8.0f MB\n" "$name" "$who" "$wall" \
      "$(echo "$user + $sys" | bc)" "$(echo "$kb / 1024" | bc)"
  done
  for who in one two; do
    runs=$((runs + 1))
    for f in stdout.txt stderr.txt status.txt net1_net2.meridox.nodes_algn.txt \
      net1_net2.meridox.edges_algn.txt; do
      a="$work/$name/ref/$f"
      b="$work/$name/$who/$f"
      if [ ! -e "$a" ] && [ ! -e "$b" ]; then continue; fi
      if ! cmp -s "$a" "$b"; then
        echo "DIFFERENT: $name ($who) $f"
        differences=$((differences + 1))
      fi
    done
  done
  cp "$work/$name/two/stdout.txt" "$work/$name.stdout"
  rm -rf "${work:?}/$name"
}

# communities DIR NET_A NET_B SCORES: the communities files of an input, made
# by this build's finder in a sequence-mode run, into DIR (the common files).
communities() {
  dir=$1
  shift
  mkdir -p "$dir/finder"
  (cd "$dir/finder" && "$build/meridox" "$@" > /dev/null 2>&1)
  cp "$dir/finder/Communities_net1.txt" "$dir/finder/Communities_net2.txt" "$dir/"
  rm -rf "$dir/finder"
}

echo "== generated pairs (SIZE:DIVERGENCE:SEED), both modes"
for c in $cases; do
  n=${c%%:*}
  rest=${c#*:}
  div=${rest%%:*}
  seed=${rest#*:}
  gen="$top/bench/out/pair-$n-$div-$seed"
  if [ ! -f "$gen/scores.txt" ]; then
    python3 "$top/bench/quality/generate_benchmark.py" --proteins "$n" --divergence "$div" \
      --seed "$seed" --out "$gen" > /dev/null
  fi
  input="pair-$n-$div-$seed"
  common="$work/common-$input"
  mkdir -p "$common"
  cp "$gen/gene_ontology.1_2.obo" "$gen/intact.gene_assocs.txt" "$common/"
  communities "$common" "$gen/network_a.txt" "$gen/network_b.txt" "$gen/scores.txt"
  compare "$input-sequence" "$common" "$gen/network_a.txt" "$gen/network_b.txt" "$gen/scores.txt"
  compare "$input-function" "$common" "$gen/network_a.txt" "$gen/network_b.txt" \
    "$gen/scores.txt" "$gen/annotations.gaf"
  rm -rf "$common"
done

echo "== the bundled example, both modes"
common="$work/common-example"
mkdir -p "$common"
cp "$top/example/gene_ontology.1_2.obo" "$top/example/intact.gene_assocs.txt" "$common/"
ex="$top/example"
communities "$common" "$ex/network_a.txt" "$ex/network_b.txt" "$ex/scores.txt"
compare example-sequence "$common" "$ex/network_a.txt" "$ex/network_b.txt" "$ex/scores.txt"
compare example-function "$common" "$ex/network_a.txt" "$ex/network_b.txt" "$ex/scores.txt" \
  "$ex/annotations.gaf"

obo_gz="$data/go/go-basic-2022-07-01.obo.gz"
yeast="$data/yeast-noise"
if [ -f "$obo_gz" ] && [ -d "$yeast" ]; then
  echo "== yeast-noise with the real Gene Ontology, function mode"
  common="$work/common-yeast"
  mkdir -p "$common"
  gzip -dc "$obo_gz" > "$common/gene_ontology.1_2.obo"
  cp "$yeast/annotations.gaf" "$common/intact.gene_assocs.txt"
  communities "$common" "$yeast/syeast0.net" "$yeast/syeast25.net" "$yeast/scores.txt"
  compare yeast-noise-function "$common" "$yeast/syeast0.net" "$yeast/syeast25.net" \
    "$yeast/scores.txt" "$yeast/annotations.gaf"
else
  echo "== no real data in $data: yeast-noise skipped"
fi

echo "== a term similarity above 1 stops the run during the function merge"
# Three molecular function proteins (A1 and B1 on M1 and M2, A2 on the root);
# the root also carries three process proteins through a process term linked
# to it: the similarity of M1 and M2 is about 1.7.
common="$work/common-above-one"
mkdir -p "$common"
printf '%s\n' "A1	A2" "A2	A3" > "$common/a.txt"
printf '%s\n' "B1	B2" "B2	B3" > "$common/b.txt"
printf '%s\n' "A1 A1 10" "A2 A2 10" "A3 A3 10" "B1 B1 10" "B2 B2 10" "B3 B3 10" "A1 B1 8" \
  "A2 B2 6" "A3 B3 4" "A1 B2 1" > "$common/scores.txt"
: > "$common/Communities_net1.txt"
: > "$common/Communities_net2.txt"
{
  printf 'format-version: 1.2\n\n'
  printf '[Term]\nid: GO:0003674\nname: mf\nnamespace: molecular_function\n\n'
  printf '[Term]\nid: GO:0000021\nname: m1\nnamespace: molecular_function\nis_a: GO:0003674\n\n'
  printf '[Term]\nid: GO:0000022\nname: m2\nnamespace: molecular_function\nis_a: GO:0003674\n\n'
  printf '[Term]\nid: GO:0000033\nname: b3\nnamespace: biological_process\n'
  printf 'relationship: part_of GO:0003674\n\n'
} > "$common/gene_ontology.1_2.obo"
assoc() { printf 'DB\t%s\t%s\t\t%s\tREF\tIEA\n' "$1" "$1" "$2"; }
{
  for p in A1 B1; do assoc $p GO:0000021; assoc $p GO:0000022; done
  assoc A2 GO:0003674
  for p in A3 B2 B3; do assoc $p GO:0000033; done
} > "$common/intact.gene_assocs.txt"
{ assoc A1 GO:0000021; assoc B1 GO:0000022; } > "$common/annotations.txt"
compare above-one-function "$common" a.txt b.txt scores.txt annotations.txt
if [ "$(tail -n 1 "$work/above-one-function.stdout")" != "adding function similarity" ]; then
  echo "DIFFERENT: the run with a similarity above 1 did not stop right after the merge's line"
  differences=$((differences + 1))
fi

if [ "$differences" -eq 0 ]; then
  echo "compare: $runs runs of this build, all identical to $ref_commit's"
else
  echo "compare: $differences differences in $runs runs"
  exit 1
fi
