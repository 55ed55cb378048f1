# The plot of a scaling table (sourced by the scaling benchmarks): CPU seconds
# and peak memory against the proteins of network A, on log scales, as SVG.
#
# plot_scaling TABLE SVG TITLE CPU_COLUMN_1 CPU_COLUMN_2 MB_COLUMN
# TABLE's column 2 is |A|; the CPU seconds are the sum of two columns and the
# memory column is in kB. Without gnuplot it says so and plots nothing.
plot_scaling() {
  if ! command -v gnuplot > /dev/null 2>&1; then
    echo "gnuplot is not installed (apt-get install gnuplot-nox); no plot"
    return 0
  fi
  gnuplot <<PLOT
set terminal svg size 720,420 dynamic
set output "$2"
set title "$3"
set xlabel "proteins of network A"
set logscale xy
set ylabel "seconds (CPU)"
set y2label "peak memory (MB)"
set y2tics
set logscale y2
set ytics nomirror
set key left top
plot "$1" using 2:(column($4)+column($5)) with linespoints title "CPU seconds" axes x1y1, \
     "$1" using 2:(column($6)/1024) with linespoints title "peak memory (MB)" axes x1y2
PLOT
  echo "plot: $2"
}
