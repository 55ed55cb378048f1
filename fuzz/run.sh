#!/bin/sh
# Builds the fuzz targets with clang and runs each for SECONDS (default 60),
# one after the other, under AddressSanitizer and UBSan:
#   sh fuzz/run.sh BUILD_DIR SECONDS [TARGET ...]
# Each target starts from its seeds in fuzz/seeds/TARGET and keeps what it
# learns in BUILD_DIR/corpus/TARGET; an input that breaks a target is saved
# as BUILD_DIR/crash-* (libFuzzer's name) and the script ends with status 1.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}
shift 2 2>/dev/null || shift $#

need=""
command -v clang++ >/dev/null 2>&1 || need="$need clang"
ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1 ||
  need="$need libclang-rt-dev"
if [ -n "$need" ]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y $need
fi

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DMERIDOX_FUZZ=ON -DMERIDOX_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target fuzz_targets

targets=${*:-"network_reader finder_network_reader score_reader communities_reader obo_reader annotation_readers eval_readers"}
seeds="$PWD/fuzz/seeds"
status=0
for t in $targets; do
  mkdir -p "$build/corpus/$t"
  echo "fuzz_$t: $seconds s"
  if ! (cd "$build" && "./fuzz/fuzz_$t" -max_total_time="$seconds" -close_fd_mask=3 \
        -max_len=20000 -timeout=10 "corpus/$t" "$seeds/$t"); then
    echo "fuzz_$t FAILED: see $build/crash-* (make it a test fixture)"
    status=1
  fi
done
exit $status
