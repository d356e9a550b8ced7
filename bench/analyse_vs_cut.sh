#!/usr/bin/env bash
# tarnel-forms --analyse with a 10,000-stem list on 1,000,000 forms made from
# it: grouped output for a person and flat --tsv output, in forms/s and
# readings/s, with peak memory and the time of loading the list alone;
# `cut -f1` on the same file beside them. Medians of paired runs.
# Usage: analyse_vs_cut.sh TARNEL_FORMS [STEMS] [FORMS] [PAIRS]
set -euo pipefail
export forms_program=$1
stems=${2:-10000}
count=${3:-1000000}
pairs=${4:-7}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_stems.sh" "$stems" >"$work/stems"
# Every form of every stem, then an even sample of them, mixed in order.
"$forms_program" --expand <"$work/stems" | cut -f5 >"$work/all_forms"
total=$(wc -l <"$work/all_forms")
awk -v total="$total" -v count="$count" 'BEGIN { srand(7) }
  { if (rand() < count / total) print }' "$work/all_forms" >"$work/forms"
rm "$work/all_forms"
count=$(wc -l <"$work/forms")
: >"$work/empty"

: >"$work/cut.ns"; : >"$work/grouped.ns"; : >"$work/cut2.ns"; : >"$work/flat.ns"; : >"$work/load.ns"; : >"$work/cut3.ns"
paired "$pairs" "$work/cut.ns" "$work/grouped.ns" 'cut -f1 "$work/forms" >/dev/null' \
  '"$forms_program" --analyse --stems "$work/stems" <"$work/forms" >/dev/null'
paired "$pairs" "$work/cut2.ns" "$work/flat.ns" 'cut -f1 "$work/forms" >/dev/null' \
  '"$forms_program" --analyse --stems "$work/stems" --tsv <"$work/forms" >/dev/null'
paired "$pairs" "$work/cut3.ns" "$work/load.ns" 'cut -f1 "$work/empty" >/dev/null' \
  '"$forms_program" --analyse --stems "$work/stems" --tsv <"$work/empty" >/dev/null'
readings=$("$forms_program" --analyse --stems "$work/stems" --tsv <"$work/forms" | wc -l)
peak() { /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null 2>&1 || true; tail -n 1 "$work/kib"; }
peak_grouped=$(peak "$forms_program" --analyse --stems "$work/stems" <"$work/forms")
peak_flat=$(peak "$forms_program" --analyse --stems "$work/stems" --tsv <"$work/forms")

awk -v stems="$stems" -v count="$count" -v readings="$readings" -v pairs="$pairs" \
  -v cut_ns="$(median <"$work/cut.ns")" -v grouped_ns="$(median <"$work/grouped.ns")" \
  -v flat_ns="$(median <"$work/flat.ns")" -v load_ns="$(median <"$work/load.ns")" \
  -v empty_ns="$(median <"$work/cut3.ns")" \
  -v peak_grouped="$peak_grouped" -v peak_flat="$peak_flat" 'BEGIN {
  printf "analysis of %d forms made from %d stems (%d flat readings), medians of %d paired runs\n", count, stems, readings, pairs
  printf "  cut -f1                          %8.1f ms\n", cut_ns / 1e6
  printf "  --analyse --stems (grouped)      %8.1f ms   %.2f million forms/s   (target: at least 1)\n", grouped_ns / 1e6, count / (grouped_ns / 1e9) / 1e6
  printf "  --analyse --stems --tsv (flat)   %8.1f ms   %.1f million readings/s (target: at least 6.5)\n", flat_ns / 1e6, readings / (flat_ns / 1e9) / 1e6
  printf "  loading the stem list alone      %8.1f ms   (a process on empty input: %.1f ms)\n", load_ns / 1e6, empty_ns / 1e6
  printf "  peak memory                      %8d KiB grouped, %d KiB flat\n", peak_grouped, peak_flat
}'
