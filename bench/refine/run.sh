#!/bin/sh
# meridox alone against meridox followed by meridox-refine (see run_refine.py).
# Usage: sh bench/refine/run.sh [BUILD_DIR]
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-build}" && pwd)
mkdir -p "$top/bench/out"
python3 "$top/bench/refine/run_refine.py" --build "$build" --work "$top/bench/out/refine"
