#!/bin/sh
# Times meridox-prep on 10-million-line files, side by side with a plain mawk
# scan of the same file (plain and gzip-compressed): BLAST tabular output
# (outfmt 6, 12 columns) into scores, and STRING protein.links into a network.
# The files are generated with mawk (fixed seed) into bench/out/prep/.
#
# usage: sh bench/prep/run.sh BUILD_DIR [LINES]
set -eu
build=$(cd "${1:-build}" && pwd)
lines=${2:-10000000}
top=$(cd "$(dirname "$0")/../.." && pwd)
work="$top/bench/out/prep-$lines"
mkdir -p "$work"
cd "$work"
if [ ! -f hits.tsv ]; then
  echo "generating $lines BLAST hits and $lines STRING links in $work"
  mawk -v n="$lines" 'BEGIN { srand(1)
    for (i = 0; i < n; i++) {
      q = int(rand() * 20000); s = int(rand() * 20000); len = 80 + int(rand() * 400)
      printf "sp|P%05d|P%d_HUMAN\tsp|Q%05d|Q%d_YEAST\t%.3f\t%d\t%d\t%d\t1\t%d\t1\t%d\t%.2e\t%.1f\n",
        q, q, s, s, 20 + rand() * 80, len, int(rand() * 50), int(rand() * 5), len, len,
        10 ^ (-rand() * 180), 30 + rand() * 900 } }' >hits.tsv
  mawk -v n="$lines" 'BEGIN { srand(2); print "protein1 protein2 combined_score"
    for (i = 0; i < n; i++)
      printf "9606.ENSP%011d 9606.ENSP%011d %d\n", int(rand() * 19000), int(rand() * 19000),
        150 + int(rand() * 850) }' >links.txt
  gzip -k -6 hits.tsv
  gzip -k -6 links.txt
fi
ls -l hits.tsv hits.tsv.gz links.txt links.txt.gz

# Runs a command with its output thrown away and prints its elapsed and CPU
# (user + system) seconds and its peak memory.
timed() {
  label=$1
  shift
  /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" "$@" >/dev/null 2>&1
  awk -v label="$label" '{ printf "%-40s %7.2f s elapsed %7.2f s CPU %6d MB peak\n", label, $1, $2 + $3, $4 / 1024 }' \
    "$work/time.txt"
}

# Three rounds, each program right after the other, so that both meet the
# same load; on a shared machine compare the CPU seconds.
for round in 1 2 3; do
  echo "== round $round"
  timed "meridox-prep scores" "$build/meridox-prep" scores hits.tsv
  timed "mawk scan of the hits" mawk -F'\t' '{ if ($12 > m) m = $12 } END { print m }' hits.tsv
  timed "meridox-prep scores, gzip" "$build/meridox-prep" scores hits.tsv.gz
  timed "zcat | mawk scan of the hits" sh -c \
    "zcat hits.tsv.gz | mawk -F'\t' '{ if (\$12 > m) m = \$12 } END { print m }'"
  timed "meridox-prep network (STRING)" \
    "$build/meridox-prep" network --format string --min-score 400 links.txt
  timed "mawk scan of the links" mawk '$3 >= 400 { n++ } END { print n }' links.txt
  timed "meridox-prep network (STRING), gzip" \
    "$build/meridox-prep" network --format string --min-score 400 links.txt.gz
  timed "zcat | mawk scan of the links" sh -c \
    "zcat links.txt.gz | mawk '\$3 >= 400 { n++ } END { print n }'"
done
