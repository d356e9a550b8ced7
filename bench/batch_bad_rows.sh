#!/usr/bin/env bash
# tarnel-forms --batch against `cut -f1` on a clean file and on one where a
# quarter of the rows have a bad field (each reported on stderr, which goes
# to /dev/null): medians of paired runs and their ratios. Bad rows should
# cost about what good ones do.
# Usage: batch_bad_rows.sh TARNEL_FORMS [ROWS] [PAIRS]
set -euo pipefail
export forms=$1
rows=${2:-1000000}
pairs=${3:-5}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for kind in clean quarter-bad; do
  "$here/make_rows.sh" "$rows" "$kind" >"$work/rows.tsv"
  cat "$work/rows.tsv" >/dev/null  # into the page cache
  : >"$work/cut.ns"
  : >"$work/batch.ns"
  paired "$pairs" "$work/cut.ns" "$work/batch.ns" 'cut -f1 "$work/rows.tsv" >/dev/null' \
    '"$forms" --batch <"$work/rows.tsv" >/dev/null 2>/dev/null || true'
  bad=$({ "$forms" --batch <"$work/rows.tsv" 2>&1 >/dev/null || true; } | wc -l)
  awk -v kind="$kind" -v rows="$rows" -v bad="$bad" -v pairs="$pairs" \
    -v cut_ns="$(median <"$work/cut.ns")" -v batch_ns="$(median <"$work/batch.ns")" 'BEGIN {
    printf "%-11s %d rows, %d bad: cut -f1 %.1f ms, --batch %.1f ms, ratio %.2f (medians of %d pairs)\n",
      kind, rows, bad, cut_ns / 1e6, batch_ns / 1e6, batch_ns / cut_ns, pairs
  }'
done
