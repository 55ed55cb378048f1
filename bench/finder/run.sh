#!/bin/sh
# Times the community finder on generated networks of 1,000, 5,000 and 20,000
# proteins (power-law degrees, planted overlapping complexes of 3-40 proteins)
# and on stress versions with 5 % or 10 % of each complex's interactions
# missing; then, side by side, networkx's k_clique_communities on the
# 5,000-protein network (all k, results compared); then the real networks of
# /work/shared/data when present. Peak memory from /usr/bin/time.
#
# usage: sh bench/finder/run.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
top=$(cd "$(dirname "$0")/../.." && pwd)
here="$top/bench/finder"
work="$top/bench/out/finder"
finder="$build/CFinder_commandline"
mkdir -p "$work"
cd "$work"

generate() {  # name, generator options
  name=$1
  shift
  [ -f "$name.txt" ] || python3 "$here/generate_network.py" "$@" > "$name.txt"
}
generate net1000 --proteins 1000 --degree 15
generate net5000 --proteins 5000 --degree 15
generate net20000 --proteins 20000 --degree 25
generate stress1000_10 --proteins 1000 --degree 15 --missing 0.10
generate stress5000_5 --proteins 5000 --degree 15 --missing 0.05
generate stress5000_10 --proteins 5000 --degree 15 --missing 0.10
generate stress20000_5 --proteins 20000 --degree 25 --missing 0.05

# One line per network: the finder as the aligner calls it (-t 1), with -v
# for the counts.
measure() {  # label, network file
  rm -rf "out-$1"
  status=0
  /usr/bin/time -f "%e %M %U %S" -o time.txt "$finder" -i "$2" -t 1 -o "out-$1" -v 2> log.txt || status=$?
  awk -v label="$1" -v status="$status" -v levels="$(ls "out-$1" | wc -l)" '
    FNR == NR && /] read/ { proteins = $5; interactions = $7 }
    FNR == NR && /] found/ { cliques = $5 }
    FNR == NR && /] related/ { sets = $5; largest = $NF }
    FNR != NR { seconds = $1; mb = $2 / 1024; cpu = $3 + $4 }
    END { printf "%-16s %7s %8s %9s %11s %4s %4s %8.2f %8.2f %7.0f %4s\n", label, proteins,
          interactions, cliques, sets, largest, levels, seconds, cpu, mb, status }' log.txt time.txt
}

echo "== CFinder_commandline -t 1 (elapsed and CPU seconds, peak MB from /usr/bin/time)"
printf "%-16s %7s %8s %9s %11s %4s %4s %8s %8s %7s %4s\n" network proteins edges cliques \
  "sets" max "k's" elapsed cpu MB exit
for name in net1000 net5000 net20000 stress1000_10 stress5000_5 stress5000_10 stress20000_5; do
  measure "$name" "$name.txt"
done
for file in yeast-noise/syeast0.net yeast-noise/syeast25.net sc-hs/sc.net sc-hs/hs.net; do
  if [ -f "$top/../shared/data/$file" ]; then
    measure "$(basename "$file")" "$top/../shared/data/$file"
  fi
done

# The yeast network of sc-hs, five times: each run's elapsed and CPU seconds,
# then the best and the median (the machine may be shared; CPU time is the
# steadier figure).
sc="$top/../shared/data/sc-hs/sc.net"
if [ -f "$sc" ]; then
  echo "== CFinder_commandline -t 1 on sc-hs/sc.net, 5 runs (target: at most 0.5 s)"
  : > sc-times.txt
  for run in 1 2 3 4 5; do
    rm -rf out-sc-repeat
    /usr/bin/time -f "%e %U %S" -a -o sc-times.txt "$finder" -i "$sc" -t 1 -o out-sc-repeat
  done
  awk '{ printf "run %d: %.2f s elapsed, %.2f s CPU\n", NR, $1, $2 + $3 }' sc-times.txt
  wall=$(awk '{ print $1 }' sc-times.txt | sort -n | awk 'NR == 1 { b = $1 } NR == 3 { m = $1 } END { printf "best %.2f, median %.2f", b, m }')
  cpu=$(awk '{ print $2 + $3 }' sc-times.txt | sort -n | awk 'NR == 1 { b = $1 } NR == 3 { m = $1 } END { printf "best %.2f, median %.2f", b, m }')
  echo "elapsed $wall; CPU $cpu (s)"
  printf "load average at the end: %s\n" "$(cut -d" " -f1-3 /proc/loadavg)"
fi

echo "== networkx k_clique_communities on net5000, every k (Debian's python3-networkx)"
if /usr/bin/python3 -c "import networkx" 2>/dev/null; then
  # CPU seconds (user + system) of both, so that a busy machine hurts neither.
  rm -rf nx-net5000 out-net5000
  /usr/bin/time -f "%e %U %S" -o nx-time.txt \
    /usr/bin/python3 "$here/networkx_communities.py" net5000.txt nx-net5000 > /dev/null 2> nx-log.txt
  /usr/bin/time -f "%e %U %S" -o time.txt "$finder" -i net5000.txt -t 1 -o out-net5000
  awk '{ printf "networkx: %.2f s elapsed, %.2f s CPU\n", $1, $2 + $3 }' nx-time.txt
  awk '{ printf "finder:   %.2f s elapsed, %.2f s CPU\n", $1, $2 + $3 }' time.txt
  awk 'FNR == NR { nx = $2 + $3; next } { ours = $2 + $3 }
       END { printf "speed-up in CPU time: %.0fx (times are counted in 10 ms steps)\n", nx / (ours > 0.01 ? ours : 0.01) }' nx-time.txt time.txt
  printf "same communities for every k: "
  python3 "$here/compare_communities.py" out-net5000 nx-net5000 || true
else
  echo "python3-networkx is not installed (apt-get install python3-networkx); skipped"
fi
