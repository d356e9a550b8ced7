#!/usr/bin/env bash
# tarnel-forms --analyse --text against a 10,000-stem list on a text of
# 1,000,000 words (forms made from the stems, a dozen to a line, with
# punctuation, digits and a capitalised first word), beside --analyse
# --stems on the same words one per line: words per second and the ratio,
# which is the cost of cutting text into words (and of trying capitalised
# words in lower case). Both output kinds: for a person and --tsv. Medians
# of paired runs.
# Usage: text_vs_analyse.sh TARNEL_FORMS [STEMS] [WORDS] [PAIRS]
set -euo pipefail
export forms_program=$1
stems=${2:-10000}
words=${3:-1000000}
pairs=${4:-5}
here=$(dirname "$0")
. "$here/paired.sh"
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_stems.sh" "$stems" >"$work/stems"
"$forms_program" --expand <"$work/stems" | cut -f5 >"$work/all_forms"
total=$(wc -l <"$work/all_forms")
awk -v total="$total" -v count="$words" 'BEGIN { srand(11) }
  { if (rand() < 1.2 * count / total) { print; if (++n >= count) exit } }' "$work/all_forms" >"$work/words"
rm "$work/all_forms"
words=$(wc -l <"$work/words")
# The text: twelve words to a line; the first capitalised when it starts
# with an ASCII letter (the one-per-line file has it as made, which the text
# finds again by trying it in lower case), a comma after the fourth, a
# number after the eighth, a full stop at the end.
awk '{
  w = $0
  print w >"'"$work/one_per_line"'"
  n = (NR - 1) % 12
  if (n == 0 && w ~ /^[a-z]/) w = toupper(substr(w, 1, 1)) substr(w, 2)
  line = line (n == 0 ? "" : " ") w
  if (n == 3) line = line ","
  if (n == 7) line = line " 42"
  if (n == 11) { print line "."; line = "" }
} END { if (line != "") print line "." }' "$work/words" >"$work/text"
cat "$work/text" "$work/one_per_line" >/dev/null  # into the page cache

for kind in person tsv; do
  flag=$([ "$kind" = tsv ] && echo --tsv || true)
  : >"$work/lines.$kind.ns"; : >"$work/text.$kind.ns"
  paired "$pairs" "$work/lines.$kind.ns" "$work/text.$kind.ns" \
    "\"\$forms_program\" --analyse --stems \"\$work/stems\" $flag <\"\$work/one_per_line\" >/dev/null" \
    "\"\$forms_program\" --analyse --text --stems \"\$work/stems\" $flag <\"\$work/text\" >/dev/null"
done
text_words=$("$forms_program" --analyse --text --tsv --stems "$work/stems" <"$work/text" |
  cut -f1,2 | uniq | wc -l)

awk -v words="$words" -v text_words="$text_words" -v stems="$stems" -v pairs="$pairs" \
  -v lines_person="$(median <"$work/lines.person.ns")" -v text_person="$(median <"$work/text.person.ns")" \
  -v lines_tsv="$(median <"$work/lines.tsv.ns")" -v text_tsv="$(median <"$work/text.tsv.ns")" 'BEGIN {
  printf "%d words (%d found as words of the text) against %d stems, medians of %d paired runs\n", words, text_words, stems, pairs
  printf "  --analyse --stems, one word per line      %8.1f ms   %.2f million words/s\n", lines_person / 1e6, words / (lines_person / 1e9) / 1e6
  printf "  --analyse --text --stems                  %8.1f ms   %.2f million words/s   ratio %.2f (target: at most 1.5)\n", text_person / 1e6, words / (text_person / 1e9) / 1e6, text_person / lines_person
  printf "  the same --tsv, one word per line         %8.1f ms   %.2f million words/s\n", lines_tsv / 1e6, words / (lines_tsv / 1e9) / 1e6
  printf "  the same --tsv, --text                    %8.1f ms   %.2f million words/s   ratio %.2f (target: at most 1.5)\n", text_tsv / 1e6, words / (text_tsv / 1e9) / 1e6, text_tsv / lines_tsv
}'
