# The runs of meridox on generated pairs that the scaling benchmarks share
# (sourced): the pair made once, a fresh run folder, the timed run, and the
# pair's counts.

# generated_pair TOP OUT N: prints the folder of the generated pair of N
# ancestral proteins (divergence mid, seed 7), making it when it is not there.
generated_pair() (
  gen="$2/scaling-$3"
  if [ ! -f "$gen/scores.txt" ]; then
    python3 "$1/bench/quality/generate_benchmark.py" --proteins "$3" --divergence mid \
      --seed 7 --out "$gen" > /dev/null
  fi
  echo "$gen"
)

# fresh_run_folder BUILD RUN: RUN emptied, with the finder beside it.
fresh_run_folder() {
  rm -rf "$2"
  mkdir -p "$2"
  ln -s "$1/CFinder_commandline" "$2/CFinder_commandline"
}

# timed_meridox BUILD RUN N ARGS...: meridox ARGS in RUN with its stage times;
# its output in meridox.out and meridox.err, "elapsed user system peak-kB" in
# time.txt. A failure is reported (naming the size N), not fatal.
timed_meridox() (
  build=$1 run=$2 n=$3
  shift 3
  (cd "$run" && MERIDOX_STAGE_TIMES=1 /usr/bin/time -f "%e %U %S %M" -o time.txt \
    "$build/meridox" "$@" > meridox.out 2> meridox.err) ||
    echo "meridox failed on $n, see $run/meridox.err"
)

# summary_count GEN KEY: a count from the generated pair's summary.json.
summary_count() {
  grep -o "\"$2\": [0-9]*" "$1/summary.json" | grep -o '[0-9]*$'
}
