#!/usr/bin/env bash
# The publishing formats of --analyse --text, side by side on a text of
# 1,000,000 words against a 10,000-stem list with meanings (the text of
# text_vs_analyse.sh: forms of the stems, a dozen to a line, punctuation,
# digits, a capitalised first word):
#   1. interlinear --text against --analyse of the same words one per line
#      (grouped, for a person), the cost of glossing running text;
#   2. every other --format against --format tsv;
#   3. peak memory (/usr/bin/time %M) of every format at the 1 MiB line
#      limit: a line of short words, a line of one long word, a line of
#      capitalised words, with a short list and with none.
# Medians of paired runs; figures only, no pass or fail.
# Usage: gloss_formats.sh TARNEL_FORMS [STEMS] [WORDS] [PAIRS]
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

# A stem list with a meaning on every other stem.
"$here/make_stems.sh" "$stems" | awk 'NR % 2 { print $0 "\tmeaning " NR; next } { print }' \
  >"$work/stems"
cut -f1 "$work/stems" | "$forms_program" --expand | cut -f5 >"$work/all_forms"
total=$(wc -l <"$work/all_forms")
awk -v total="$total" -v count="$words" 'BEGIN { srand(11) }
  { if (rand() < 1.2 * count / total) { print; if (++n >= count) exit } }' "$work/all_forms" >"$work/words"
rm "$work/all_forms"
words=$(wc -l <"$work/words")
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

echo "$words words against $stems stems (half with meanings), medians of $pairs paired runs"
: >"$work/lines.ns"
: >"$work/interlinear.ns"
paired "$pairs" "$work/lines.ns" "$work/interlinear.ns" \
  "\"\$forms_program\" --analyse --stems \"\$work/stems\" <\"\$work/one_per_line\" >/dev/null" \
  "\"\$forms_program\" --analyse --text --stems \"\$work/stems\" <\"\$work/text\" >/dev/null"
awk -v words="$words" -v lines="$(median <"$work/lines.ns")" -v text="$(median <"$work/interlinear.ns")" 'BEGIN {
  printf "  --analyse, one word per line (grouped)   %8.1f ms   %.2f million words/s\n", lines / 1e6, words / (lines / 1e9) / 1e6
  printf "  --analyse --text (interlinear)           %8.1f ms   %.2f million words/s   ratio %.2f (target: at most 1.5)\n", text / 1e6, words / (text / 1e9) / 1e6, text / lines
}'

for format in gb4e expex toolbox conllu; do
  : >"$work/tsv.$format.ns"
  : >"$work/$format.ns"
  paired "$pairs" "$work/tsv.$format.ns" "$work/$format.ns" \
    "\"\$forms_program\" --analyse --text --format tsv --stems \"\$work/stems\" <\"\$work/text\" >/dev/null" \
    "\"\$forms_program\" --analyse --text --format $format --stems \"\$work/stems\" <\"\$work/text\" >/dev/null"
  awk -v format="$format" -v words="$words" -v tsv="$(median <"$work/tsv.$format.ns")" \
    -v subject="$(median <"$work/$format.ns")" 'BEGIN {
    printf "  --format %-8s against --format tsv    %8.1f ms vs %8.1f ms   ratio %.2f (target: at most 2)\n", format, subject / 1e6, tsv / 1e6, subject / tsv
  }'
done

echo
/usr/bin/python3 - "$work" <<'PYTHON'
import sys
work = sys.argv[1]
limit = 1 << 20
def line(name, text):
    data = text.encode()
    assert len(data) <= limit, name
    open(f"{work}/{name}", "wb").write(data + b"\n")
rhyme = "\u0251\u014B"  # ɑŋ
line("words", ("ta " * (limit // 3))[: limit - 1])
line("capitals", ("NUT" + rhyme + " ") * (limit // 9))
line("form", "nu" + "t" * (limit - 2 - len(rhyme.encode())) + rhyme)
line("translated", ("kun, " * (limit // 10)) + "\t" + "x" * (limit // 3))
open(f"{work}/small.list", "w").write("ta\tsee\ntap\thit\nk\u0259\u0263\tgo out\n")
PYTHON
inputs="words capitals form translated"
printf '%-34s' "peak KiB, 1 MiB lines:"
for input in $inputs; do printf ' %11s' "$input"; done
echo
worst=0
for list in none small; do
  for format in interlinear tsv gb4e expex toolbox conllu; do
    args=(--analyse --text --translations --format "$format")
    [ "$list" = none ] || args+=(--stems "$work/$list.list")
    printf '%-34s' "--format $format, list: $list"
    for input in $inputs; do
      /usr/bin/time -f %M -o "$work/kib" "$forms_program" "${args[@]}" <"$work/$input" >/dev/null 2>&1 || true
      kib=$(tail -n 1 "$work/kib")
      [ "$kib" -gt "$worst" ] && worst=$kib
      printf ' %11s' "$kib"
    done
    echo
  done
done
echo "worst: $worst KiB (target: at most 16384 KiB)"
