#!/usr/bin/env bash
# tarnel-forms --batch against the I/O floor `cut -f1` on the same generated
# file, side by side in one run: medians of paired runs, their ratio, rows
# per second, and peak memory for 1/10 and all of the rows.
# Usage: batch_vs_cut.sh TARNEL_FORMS [ROWS] [PAIRS]
set -euo pipefail
forms=$1
rows=${2:-1000000}
pairs=${3:-11}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_rows.sh" "$rows" >"$work/rows.tsv"
head -n $((rows / 10)) "$work/rows.tsv" >"$work/tenth.tsv"
cat "$work/rows.tsv" >/dev/null  # into the page cache

now() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/cut.ns"
: >"$work/batch.ns"
for _ in $(seq "$pairs"); do
  t0=$(now); cut -f1 "$work/rows.tsv" >/dev/null; t1=$(now)
  "$forms" --batch <"$work/rows.tsv" >/dev/null 2>&1 || true   # the file has bad rows on purpose
  t2=$(now)
  echo $((t1 - t0)) >>"$work/cut.ns"
  echo $((t2 - t1)) >>"$work/batch.ns"
done
cut_ns=$(median <"$work/cut.ns")
batch_ns=$(median <"$work/batch.ns")

peak() { /usr/bin/time -f %M "$forms" --batch <"$1" 2>&1 >/dev/null | tail -n 1; }

awk -v rows="$rows" -v pairs="$pairs" -v cut_ns="$cut_ns" -v batch_ns="$batch_ns" \
  -v peak_tenth="$(peak "$work/tenth.tsv")" -v peak_all="$(peak "$work/rows.tsv")" \
  -v bytes="$(stat -c %s "$work/rows.tsv")" 'BEGIN {
  printf "batch of %d rows (%.1f MB), medians of %d paired runs\n", rows, bytes / 1e6, pairs
  printf "  cut -f1               %8.1f ms\n", cut_ns / 1e6
  printf "  tarnel-forms --batch  %8.1f ms   %.2f million rows/s\n", batch_ns / 1e6, rows / (batch_ns / 1e9) / 1e6
  printf "  ratio batch / cut     %8.2f      (target: at most 4)\n", batch_ns / cut_ns
  printf "  peak memory           %8d KiB for %d rows, %d KiB for %d rows\n", peak_tenth, rows / 10, peak_all, rows
}'
