#!/bin/sh
# Runs every benchmark of bench/ (each folder's run.sh) with the given build.
# Usage: sh bench/run.sh [BUILD_DIR]
set -eu
build=${1:-build}
top=$(cd "$(dirname "$0")/.." && pwd)
for script in "$top"/bench/*/run.sh; do
  sh "$script" "$build"
done
sh "$top/bench/solver/hungarian_bench.sh" "$build"
