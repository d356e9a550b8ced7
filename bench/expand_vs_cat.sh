#!/usr/bin/env bash
# tarnel-forms --expand against the floor of writing its output: `cat` of
# the same bytes from a file into `wc -c`, while --expand pipes into
# `wc -c` too. Medians of paired runs, their ratio, rows per second, and
# peak memory.
# Usage: expand_vs_cat.sh TARNEL_FORMS [STEMS] [PAIRS]
set -euo pipefail
export forms=$1
stems=${2:-2000}
pairs=${3:-11}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_stems.sh" "$stems" >"$work/stems"
"$forms" --expand <"$work/stems" >"$work/expanded"
cat "$work/expanded" >/dev/null  # into the page cache

: >"$work/cat.ns"
: >"$work/expand.ns"
paired "$pairs" "$work/cat.ns" "$work/expand.ns" 'cat "$work/expanded" | wc -c >/dev/null' \
  '"$forms" --expand <"$work/stems" | wc -c >/dev/null'
cat_ns=$(median <"$work/cat.ns")
expand_ns=$(median <"$work/expand.ns")
peak_kib=$(/usr/bin/time -f %M "$forms" --expand <"$work/stems" 2>&1 >/dev/null | tail -n 1)

awk -v stems="$stems" -v pairs="$pairs" -v cat_ns="$cat_ns" -v expand_ns="$expand_ns" \
  -v rows="$(wc -l <"$work/expanded")" -v bytes="$(stat -c %s "$work/expanded")" \
  -v peak_kib="$peak_kib" 'BEGIN {
  printf "expand of %d stems: %d rows (%.1f MB), medians of %d paired runs\n", stems, rows, bytes / 1e6, pairs
  printf "  cat | wc -c              %8.1f ms\n", cat_ns / 1e6
  printf "  tarnel-forms --expand    %8.1f ms   %.1f million rows/s\n", expand_ns / 1e6, rows / (expand_ns / 1e9) / 1e6
  printf "  ratio expand / cat       %8.2f      (target: at most 2)\n", expand_ns / cat_ns
  printf "  peak memory              %8d KiB\n", peak_kib
}'
