#!/usr/bin/env bash
# tarnel-forms --batch against the I/O floor `cut -f1` on the same generated
# file, side by side in one run: medians of paired runs, their ratio, rows
# per second, and peak memory for 1/10 and all of the rows and for
# /dev/zero (one endless line) read for three seconds.
# Usage: batch_vs_cut.sh TARNEL_FORMS [ROWS] [PAIRS]
set -euo pipefail
export forms=$1
rows=${2:-1000000}
pairs=${3:-11}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_rows.sh" "$rows" >"$work/rows.tsv"
head -n $((rows / 10)) "$work/rows.tsv" >"$work/tenth.tsv"
cat "$work/rows.tsv" >/dev/null  # into the page cache

: >"$work/cut.ns"
: >"$work/batch.ns"
# The file has bad rows on purpose: --batch exits 1.
paired "$pairs" "$work/cut.ns" "$work/batch.ns" 'cut -f1 "$work/rows.tsv" >/dev/null' \
  '"$forms" --batch <"$work/rows.tsv" >/dev/null 2>&1 || true'
cut_ns=$(median <"$work/cut.ns")
batch_ns=$(median <"$work/batch.ns")

# The runs end with status 1 (bad rows) and 124 (stopped by timeout).
peak() { /usr/bin/time -f %M -o "$work/kib" "$@" >/dev/null 2>&1 || true; tail -n 1 "$work/kib"; }
peak_tenth=$(peak "$forms" --batch <"$work/tenth.tsv")
peak_all=$(peak "$forms" --batch <"$work/rows.tsv")
zero_kib=$(peak timeout 3 "$forms" --batch </dev/zero)

awk -v rows="$rows" -v pairs="$pairs" -v cut_ns="$cut_ns" -v batch_ns="$batch_ns" \
  -v peak_tenth="$peak_tenth" -v peak_all="$peak_all" \
  -v zero_kib="$zero_kib" -v bytes="$(stat -c %s "$work/rows.tsv")" 'BEGIN {
  printf "batch of %d rows (%.1f MB), medians of %d paired runs\n", rows, bytes / 1e6, pairs
  printf "  cut -f1               %8.1f ms\n", cut_ns / 1e6
  printf "  tarnel-forms --batch  %8.1f ms   %.2f million rows/s\n", batch_ns / 1e6, rows / (batch_ns / 1e9) / 1e6
  printf "  ratio batch / cut     %8.2f      (target: at most 2)\n", batch_ns / cut_ns
  printf "  peak memory           %8d KiB for %d rows, %d KiB for %d rows, %d KiB on /dev/zero for 3 s\n", peak_tenth, rows / 10, peak_all, rows, zero_kib
}'
