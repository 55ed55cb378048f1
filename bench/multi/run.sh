#!/bin/sh
# meridox-multi against the naive merge of meridox's pairwise alignments and a
# sequence-only merge, on generated species with known groups (see run_multi.py).
# Usage: sh bench/multi/run.sh [BUILD_DIR]; MULTI_BIG=1 adds the 8 x 5,000 run.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
mkdir -p "$top/bench/out"
python3 "$top/bench/multi/run_multi.py" --build "$build" --work "$top/bench/out/multi" \
  ${MULTI_BIG:+--big}
