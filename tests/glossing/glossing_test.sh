#!/usr/bin/env bash
# tarnel-forms as a documenter uses it on a text: stem lists with meanings,
# --text, the exit status for words with no reading, --decompose-circumflex
# and --header, run through the built program.
# Usage: glossing_test.sh TARNEL_FORMS
set -uo pipefail
forms=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

ngo=$'\u014Bo\u0302'   # ŋô
ce=$'c\u0259\u0302'    # cə̂
nu=$'nu\u0302'         # nû
ngo_composed=$'\u014B\u00F4'  # ŋ and a precomposed ô, as a keyboard types it

# expect NAME STATUS STDIN STDOUT STDERR -- ARGS...   ("*" as STDOUT or STDERR: any text)
expect() {
  local name=$1 status=$2 in=$3 out=$4 err=$5
  shift 6
  printf '%s' "$in" | "$forms" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ] || { [ "$out" != "*" ] && [ "$(cat "$work/out")" != "$out" ]; } ||
    { [ "$err" != "*" ] && [ "$(cat "$work/err")" != "$err" ]; }; then
    fail "$name: status $got (want $status)"
    echo "  stdout: $(head -c 600 "$work/out")"
    echo "  stderr: $(cat "$work/err")"
  fi
}

printf 'ta\tsee\nk\u0259\u0263\tgo out\ntap\n' >"$work/stems.txt"
stems=$work/stems.txt

# Exit status 1 when a form or word has no reading against the list.
expect "a form with no reading" 1 "" "*" "" -- --analyse --stems "$stems" pst
[ "$(grep -v '^#' "$work/out")" = $'pst\n  no reading' ] || fail "no reading: $(cat "$work/out")"
expect "one form of two with no reading, TSV" 1 "" "*" "" -- --analyse --tsv --stems "$stems" tan pst
expect "every form read" 0 $'tan\nkun\n' "*" "" -- --analyse --tsv --stems "$stems"
expect "text: a word with no reading" 1 $'Tan pst.\n' "*" "" -- --analyse --text --stems "$stems"
expect "text: numbers and punctuation are no words" 0 $'Tan, 42 kun!\n-- 7.\n' "*" "" \
  -- --analyse --text --tsv --stems "$stems"
expect "without a list every form has a reading" 0 $'pst\n' "*" "" -- --analyse --text
printf 'pst\n' | "$forms" --analyse --stems "$stems" >/dev/full 2>/dev/null
status=$?
[ "$status" = 3 ] || fail "no reading into a full disk: status $status (want 3)"
expect "a usage error wins" 2 "" "" "*" -- --analyse --stems "$stems" --header pst
expect "a list that is not there" 3 "" "" "*" -- --analyse --text --stems "$work/none" pst

# --text from the command line: each word is a line.
expect "text words on the command line" 0 "" "*" "" -- --analyse --text --tsv --stems "$stems" "Ta!" "kun"
[ "$(head -n 1 "$work/out")" = $'1\t1\tTa\tta\tta\t'"$ce"$'\t'"$ce"$'\t\tsee\tlowered' ] ||
  fail "text words on the command line: $(head -n 1 "$work/out")"
"$forms" --analyse --text --tsv --stems "$stems" "Ta!" "kun" >"$work/words" 2>&1
[ "$(cut -f1-4,10 "$work/words" | sort -u)" = $'1\t1\tTa\tta\tlowered\n2\t1\tkun\tkun\t' ] ||
  fail "text words on the command line: $(cut -f1-4,10 "$work/words" | sort -u)"

# Meanings in --expand: the last column of the stem's rows.
expect "expand with a meaning" 0 $'ta\tsee\ntap\n' "*" "" -- --expand --prefix 1
[ "$(grep -m 1 '^ta' "$work/out"; grep -m 1 '^tap' "$work/out")" = $'ta\t'"$ngo"$'\t'"$nu"$'\t\ttan\tsee\ntap\t'"$ngo"$'\t'"$nu"$'\t\ttan' ] ||
  fail "expand with a meaning: $(head -n 1 "$work/out")"
printf 'ta\tsee\ntap\n' | "$forms" --expand --prefix 1 --segment >"$work/expand"
[ "$(head -n 1 "$work/expand")" = $'ta\t'"$ngo"$'\t'"$nu"$'\t\ttan\tt-an\tsee-1>2\tsee' ] ||
  fail "expand --segment with a meaning: $(head -n 1 "$work/expand")"
[ "$(awk -F'\t' '{ print NF }' "$work/expand" | sort -u | tr '\n' ' ')" = "7 8 " ] ||
  fail "expand: rows with a meaning have one more column"

# Bad stem lines are reported with the list's name and skipped (status 1).
printf 'ta\tsee\n\tnothing\nkun\tx\ty\ntap\thit\rhard\n' >"$work/bad.txt"
expect "bad lines of a stem list" 1 "" "*" "tarnel-forms: $work/bad.txt: line 2: no stem before the TAB
tarnel-forms: $work/bad.txt: line 3: a meaning cannot hold a TAB: its rows would have more fields
tarnel-forms: $work/bad.txt: line 4: a meaning cannot hold a CR: its rows would break" \
  -- --analyse --tsv --stems "$work/bad.txt" tan
[ "$(cut -f2,6 "$work/out" | sort -u)" = $'ta\tsee' ] || fail "bad stem lines: $(cut -f2,6 "$work/out" | sort -u)"

# --decompose-circumflex, everywhere input comes in, never in meanings.
expect "precomposed agent, no option" 2 "" "" "*" -- ta "$ngo_composed" 8 3
expect "precomposed agent decomposed" 0 "" $'n\u00E6t\u0251\u014B' \
  "tarnel-forms: --decompose-circumflex: 1 letter decomposed" \
  -- --decompose-circumflex ta "$ngo_composed" 8 3
expect "batch row decomposed" 0 $'ta\t\u014B\u00F4\tc\u0259\u00EE\n' \
  $'ta\t'"$ngo"$'\tc\u0259i\u0302\t\t\tAre you fucking kidding me?' \
  "tarnel-forms: --decompose-circumflex: 2 letters decomposed" -- --batch --as-typed --decompose-circumflex
printf 't\u00F4\tsee \u00F4 there\n\u00E7a\n' >"$work/composed.txt"
expect "stems decomposed, meanings not" 0 "" "*" \
  "tarnel-forms: --decompose-circumflex: 1 letter decomposed" \
  -- --analyse --tsv --stems "$work/composed.txt" --decompose-circumflex $'to\u0302'
[ "$(head -n 1 "$work/out")" = $'to\u0302\tto\u0302\t'"$ce"$'\t'"$ce"$'\t\tsee \u00F4 there' ] ||
  fail "decomposed stem: $(head -n 1 "$work/out")"
[ "$(wc -l <"$work/out")" = 36 ] || fail "decomposed stem: $(wc -l <"$work/out") rows, 36 expected"
# (the one letter is the list's tô)
expect "ç stays ç" 0 "" "*" "tarnel-forms: --decompose-circumflex: 1 letter decomposed" \
  -- --analyse --tsv --stems "$work/composed.txt" --decompose-circumflex $'\u00E7a'
[ "$(head -n 1 "$work/out" | cut -f1,2)" = $'\u00E7a\t\u00E7a' ] || fail "ç: $(head -n 1 "$work/out")"
expect "text lines decomposed" 0 $'T\u00D4 pst\n' "*" "tarnel-forms: --decompose-circumflex: 1 letter decomposed" \
  -- --analyse --text --tsv --decompose-circumflex
[ "$(cut -f3 "$work/out" | sort -u | head -n 1)" = $'TO\u0302' ] || fail "text decomposed: $(cut -f3 "$work/out" | head -n 1)"
expect "expand stem decomposed, meaning not" 0 $'t\u00E2\t\u00E2\n' "*" \
  "tarnel-forms: --decompose-circumflex: 1 letter decomposed" -- --expand --prefix 1 --decompose-circumflex
[ "$(head -n 1 "$work/out")" = $'ta\u0302\t'"$ngo"$'\t'"$nu"$'\t\ttan\t\u00E2' ] ||
  fail "expand stem decomposed: $(head -n 1 "$work/out")"
# tô has no vowel to the grammar: no form, and the hint says why.
expect "a hint for a precomposed stem" 1 "" "" \
  "tarnel-forms: hint: STEM has \"ô\" (U+00F4), a precomposed letter; the grammar writes the vowel and U+0302 (--decompose-circumflex does so)
No form for this stem" \
  -- $'t\u00F4' 1 5
expect "no hint when decomposed" 0 "" "tan" "tarnel-forms: --decompose-circumflex: 1 letter decomposed" \
  -- --decompose-circumflex $'t\u00E2' 1 5
expect "the hint in the paradigm" 0 "" "*" \
  "tarnel-forms: hint: STEM has \"ô\" (U+00F4), a precomposed letter; the grammar writes the vowel and U+0302 (--decompose-circumflex does so)" \
  -- --paradigm $'t\u00F4' --tsv

# --header: one first row naming the columns.
header_of() { "$forms" "$@" 2>/dev/null </dev/null | head -n 1; }
[ "$(printf 'ta\t1\t8\n' | "$forms" --batch --header)" = $'stem\tagent\tpatient\tprefix\tform\tmessage\nta\t'"$ngo"$'\t'"$ce"$'\t\tt\u0251\u014B\t' ] ||
  fail "batch --header: $(printf 'ta\t1\t8\n' | "$forms" --batch --header)"
for row in \
  $'stem\tagent\tpatient\tprefix\tform\tmessage\tmorphs\tgloss|--batch --header --segment' \
  $'stem\tagent\tpatient\tprefix\tform|--expand --header' \
  $'stem\tagent\tpatient\tprefix\tform\tmorphs\tgloss|--expand --header --segment' \
  $'form\tstem\tagent\tpatient\tprefix|--analyse --tsv --header' \
  $'form\tstem\tagent\tpatient\tprefix\tmorphs\tgloss\tmeaning|--analyse --tsv --header --segment --stems '"$stems" \
  $'line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tnote|--analyse --tsv --header --text' \
  $'line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tmeaning\tnote|--analyse --text --tsv --header --stems '"$stems"; do
  # shellcheck disable=SC2086
  [ "$(header_of ${row#*|})" = "${row%%|*}" ] || fail "header of ${row#*|}: $(header_of ${row#*|})"
done
[ "$("$forms" --paradigm ta --tsv --header)" = "$("$forms" --paradigm ta --tsv)" ] ||
  fail "--paradigm --tsv --header changed the output"
expect "header on an empty input" 0 "" $'form\tstem\tagent\tpatient\tprefix' "" -- --analyse --tsv --header
expect "--header without TSV" 2 "" "" "*" -- --analyse --header ta
expect "--text without --analyse" 2 "" "" "*" -- --text ta 1 8
expect "--width for the text" 0 $'aaa bbb ccc\n' "*" "" -- --analyse --text --width 20
[ "$(grep -c '^    aaa  *bbb$' "$work/out")" = 1 ] && [ "$(grep -c '^    ccc$' "$work/out")" = 1 ] || fail "--width 20: $(cat "$work/out")"

# Rows longer than the output buffer go out in order, whole.
long=$(printf 'nu%0100000d\u0251\u014B' 0 | tr 0 t)
printf '%s\n%s\n' "$long" "$long" >"$work/long"
"$forms" --analyse --tsv --segment <"$work/long" >"$work/long.out"
[ "$(awk -F'\t' -v form="$long" '$1 == form && NF == 7' "$work/long.out" | wc -l)" = 10 ] &&
  [ "$(wc -l <"$work/long.out")" = 10 ] || fail "long rows: $(wc -l <"$work/long.out") rows, 10 expected"
printf '%s T\n' "$long" | "$forms" --analyse --text --tsv --segment >"$work/long.out"
[ "$(awk -F'\t' -v form="$long" '($3 == form || $3 == "T") && NF == 11' "$work/long.out" | wc -l)" = \
  "$(wc -l <"$work/long.out")" ] || fail "long text rows are not whole"
printf '%s T\n' "$long" | "$forms" --analyse --text >"$work/long.out"
[ "$(grep -cx "    $long" "$work/long.out")" = 1 ] && [ "$(grep -cx "    ${long}-\(Ø\|3>3\)" "$work/long.out")" = 2 ] ||
  fail "long interlinear rows are not whole"

if [ "$failures" -ne 0 ]; then
  echo "glossing_test: $failures failure(s)"
  exit 1
fi
echo "glossing_test: all passed"
