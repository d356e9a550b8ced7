#!/usr/bin/env bash
# Builds a Release tree and prints every benchmark's figures: build_form
# alone (Google Benchmark), --batch against cut -f1, --expand against cat,
# --analyse with a stem list (speed and memory), --analyse --text against
# one word per line, the Python module against plain Python and the command
# line, and window start-up against wish. None of these is a test; they print figures.
# With BASE (a commit), also a Release build of BASE side by side with this
# tree's: the command line (two_builds.sh) and the Python module
# (python_two_builds.sh), in turns, as ratios new / old.
# Usage: bench/run.sh [BASE]
set -euo pipefail
cd "$(dirname "$0")/.."
base=${1:-}

scripts/install-deps.sh bench web
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DTARNEL_BENCHMARKS=ON \
  -DCMAKE_CXX_COMPILER=g++ >/dev/null
cmake --build build/bench -j "$(nproc)" >/dev/null

if [ -n "$base" ]; then
  # The base's own tree, from a worktree of the same repository.
  base_dir=build/bench-base/source
  rm -rf build/bench-base
  git worktree prune
  git worktree add --detach -q "$base_dir" "$base"
  cmake -S "$base_dir" -B build/bench-base/build -DCMAKE_BUILD_TYPE=Release -DTARNEL_WEB=OFF \
    -DCMAKE_CXX_COMPILER=g++ >/dev/null
  cmake --build build/bench-base/build -j "$(nproc)" --target tarnel-forms tarnel_python >/dev/null
  echo "== against $base: the command line"
  bench/two_builds.sh build/bench-base/build/bin/tarnel-forms build/bench/bin/tarnel-forms
  echo
  echo "== against $base: the Python module"
  bench/python_two_builds.sh build/bench-base/build/python/package build/bench/python/package
  echo
  git worktree remove --force "$base_dir"
fi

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
echo "== Python module"
if ls build/bench/python/package/tarnel/_tarnel*.so >/dev/null 2>&1; then
  stems=$(mktemp)
  bench/make_stems.sh 10000 >"$stems"
  PYTHONPATH=build/bench/python/package /usr/bin/python3 bench/python_bench.py "$stems" build/bench/bin/tarnel-forms
  rm -f "$stems"
else
  echo "not built (pybind11-dev and python3-dev are needed)"
fi
echo
echo "== analyse: peak memory"
bench/analyse_memory.sh build/bench/bin/tarnel-forms
echo
echo "== A 100,000-entry LIFT lexicon against the TAB list of the same stems"
bench/lift_vs_tab.sh build/bench/bin/tarnel-forms
echo
echo "== text"
bench/text_vs_analyse.sh build/bench/bin/tarnel-forms
echo
echo "== glossing formats"
bench/gloss_formats.sh build/bench/bin/tarnel-forms
echo
echo "== start-up"
unset DISPLAY
scripts/with-display.sh bench/startup.sh build/bench/bin/tarnel build/bench/bin/map_timer
echo
echo "== the window with a long stem"
scripts/with-display.sh bench/window_long_stem.sh build/bench/bin/tarnel build/bench/bin/ping_window \
  build/bench/bin/tarnel-forms
echo
echo "== browser page"
bench/web/run.sh build/bench/bin/tarnel-forms build/bench/web/tarnel.html
