#!/usr/bin/env bash
# Builds a Release tree and prints every benchmark's figures: build_form
# alone (Google Benchmark), --batch against cut -f1, --expand against cat,
# --analyse with a stem list, and window start-up against wish. None of these is a test; they print figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTARNEL_BENCHMARKS=ON \
  -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null

echo "== build_form"
build/bench/bin/build_form_bench --benchmark_min_time=1
echo
echo "== batch"
bench/batch_vs_cut.sh build/bench/bin/tarnel-forms
echo
echo "== batch, clean and with a quarter of bad rows"
bench/batch_bad_rows.sh build/bench/bin/tarnel-forms
echo
echo "== peak memory at the line limit, every mode"
bench/memory.sh build/bench/bin/tarnel-forms
echo
echo "== expand"
bench/expand_vs_cat.sh build/bench/bin/tarnel-forms
echo
echo "== analyse"
bench/analyse_vs_cut.sh build/bench/bin/tarnel-forms
echo
echo "== start-up"
unset DISPLAY
scripts/with-display.sh bench/startup.sh build/bench/bin/tarnel build/bench/bin/map_timer
echo
echo "== the window with a long stem"
scripts/with-display.sh bench/window_long_stem.sh build/bench/bin/tarnel build/bench/bin/ping_window \
  build/bench/bin/tarnel-forms
