#!/bin/sh
# Runs every benchmark. usage: sh bench/run.sh BUILD_DIR
set -eu
build=${1:-build}
here=$(dirname "$0")
sh "$here/foundation/run.sh" "$build"
sh "$here/alignment/run.sh" "$build"
