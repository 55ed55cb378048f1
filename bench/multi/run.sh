#!/bin/sh
# meridox-multi against the naive merge of meridox's pairwise alignments and a
# sequence-only merge, on generated species with known groups (run_multi.py);
# then on every evolution model of the generators (run_models.py), seeds 1-3,
# which chose the defaults, and seeds 4 and 5, which check them, beside the
# former defaults when MULTI_FORMER names a meridox-multi that has them.
# Usage: sh bench/multi/run.sh [BUILD_DIR]; MULTI_BIG=1 adds the 8 x 5,000 run;
# MULTI_SENSITIVITY=1 adds the table of each knob at half and twice its default.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
mkdir -p "$top/bench/out"
cmake --build "$build" --target bench_multi_refined >/dev/null
python3 "$top/bench/multi/run_multi.py" --build "$build" --work "$top/bench/out/multi" \
  ${MULTI_BIG:+--big}
# Seeds 1-3 chose the defaults; seeds 4 and 5 check them.
for seeds in 1,2,3 4,5; do
  python3 "$top/bench/multi/run_models.py" --build "$build" --work "$top/bench/out/multi-models" \
    --seeds "$seeds" ${MULTI_FORMER:+--former "$MULTI_FORMER"}
done
if [ -n "${MULTI_SENSITIVITY:-}" ]; then
  python3 "$top/bench/multi/run_models.py" --build "$build" \
    --work "$top/bench/out/multi-models" --sensitivity
fi
