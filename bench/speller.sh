#!/usr/bin/env bash
# The spelling dictionary of a generated stem list (10,000 stems by
# default): the time tarnel-forms takes to write NAME.aff and NAME.dic
# (median of RUNS), their sizes against the list's forms, and Hunspell's
# time and peak memory to load them (hunspell -l on no input), also as a
# median. Targets: files written in under 1 s; Hunspell loads them in under
# 0.1 s, with peak memory under 20 MB.
# Usage: speller.sh TARNEL_FORMS [STEMS] [RUNS] [LIST]
# LIST: a stem list of your own instead of make_stems.sh's (which repeats
# some stems: 10,000 lines hold about 8,600 distinct stems).
set -euo pipefail
forms=$1
stems=${2:-10000}
runs=${3:-11}
here=$(dirname "$0")
command -v hunspell >/dev/null || { echo "speller.sh: needs hunspell (apt-get install hunspell)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "speller.sh: needs /usr/bin/time (apt-get install time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "${4:-}" ]; then cp "$4" "$work/stems"; else "$here/make_stems.sh" "$stems" >"$work/stems"; fi
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$work/write.s"
for _ in $(seq "$runs"); do
  /usr/bin/time -f %e -o "$work/t" "$forms" --speller "$work/dict" --stems "$work/stems"
  cat "$work/t" >>"$work/write.s"
done
: >"$work/load.s"
: >"$work/load.kib"
for _ in $(seq "$runs"); do
  /usr/bin/time -f '%e %M' -o "$work/t" hunspell -d "$work/dict" -l </dev/null
  read -r seconds kib <"$work/t"
  echo "$seconds" >>"$work/load.s"
  echo "$kib" >>"$work/load.kib"
done
"$forms" --expand <"$work/stems" | cut -f 5 | sort -u >"$work/forms"
rejected=$(hunspell -d "$work/dict" -l <"$work/forms" | wc -l)

write_s=$(median <"$work/write.s")
load_s=$(median <"$work/load.s")
load_kib=$(sort -n "$work/load.kib" | tail -n 1)
printf 'speller, a list of %s lines (%s distinct stems), %s distinct forms (%s of them rejected by hunspell):\n' \
  "$(wc -l <"$work/stems")" "$(sort -u "$work/stems" | wc -l)" "$(wc -l <"$work/forms")" "$rejected"
printf '  files: NAME.aff %s bytes, NAME.dic %s bytes (%s rules in the .aff)\n' \
  "$(stat -c %s "$work/dict.aff")" "$(stat -c %s "$work/dict.dic")" \
  "$(grep -c '^SFX C ' "$work/dict.aff")"
printf '  tarnel-forms --speller: %s s to write them (median of %s; target < 1 s)\n' "$write_s" "$runs"
printf '  hunspell -d NAME -l </dev/null: %s s to load (median; target < 0.1 s), peak %s KiB (most of %s runs; target < 20 MB)\n' \
  "$load_s" "$load_kib" "$runs"
