#!/usr/bin/env bash
# --analyse --text in every --format, through the built program: the
# README's story byte for byte in each, free translations, escaping,
# ambiguity kept as one unit, --readings (kept rows, a word whose rows are
# all deleted, rows that match nothing), a line long enough to go out in
# parts, the usage errors, and every CoNLL-U output through a strict
# checker that must also reject broken samples.
# Usage: formats_test.sh TARNEL_FORMS SOURCE_DIR [--update]
set -uo pipefail
forms=$(readlink -f "$1")
root=$(readlink -f "$2")
update=${3:-}
here=$root/tests/glossing
golden=$here/formats
check_conllu=$here/conllu_check.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root" || exit 1
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}
formats="interlinear tsv gb4e expex toolbox conllu"
stems=examples/meanings.txt

# golden NAME STATUS ARGS... < INPUT: stdout must be formats/NAME, byte for byte.
golden() {
  local name=$1 want_status=$2
  shift 2
  "$forms" "$@" >"$work/$name" 2>"$work/$name.err"
  local status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status (want $want_status): $(cat "$work/$name.err")"
  if [ "$update" = --update ]; then
    cp "$work/$name" "$golden/$name"
  elif ! cmp -s "$work/$name" "$golden/$name"; then
    fail "$name differs from formats/$name"
    diff "$golden/$name" "$work/$name" | head -n 10 | sed 's/^/  /'
  fi
}

# The story of the README (pst has no reading against the list: status 1),
# then with a free translation on two of its lines.
for format in $formats; do
  golden "story.$format" 1 --analyse --text --format "$format" --stems "$stems" <examples/story.txt
  golden "translated.$format" 1 --analyse --text --format "$format" --translations \
    --stems "$stems" <"$golden/story_translated.txt"
done
golden "translated_fr.conllu" 1 --analyse --text --format conllu --translations \
  --translation-language fr --stems "$stems" <"$golden/story_translated.txt"
for format in gb4e expex toolbox conllu; do
  golden "escaping.$format" 0 --analyse --text --format "$format" --translations \
    <"$golden/escaping.txt"
done
# Control characters (ESC, BEL, NUL, DEL, U+0085, a lone CR, FF, CSI U+009B)
# in the text and the translation: each written as its escape in every
# format but TSV, which refuses a CR in its field and keeps the rest exact.
printf 'ta\033]0;PWN\007 kun\000\177.\tI\302\205see\015\\ge EVIL\nta \015\\ge EVIL\302\233 kun\014\n' \
  >"$work/controls.txt"
for format in interlinear gb4e expex toolbox conllu; do
  golden "controls.$format" 0 --analyse --text --format "$format" --translations \
    <"$work/controls.txt"
  # No raw control but the line feed (and the TAB between CoNLL-U columns).
  LC_ALL=C grep -n "$(printf '[\001-\010\013-\037\177]')" "$work/controls.$format" | head -n 3 | grep . &&
    fail "controls.$format: a raw control character"
  LC_ALL=C grep -q "$(printf '\302[\200-\237]')" "$work/controls.$format" &&
    fail "controls.$format: a raw C1 control"
  [ "$(tr -cd '\000' <"$work/controls.$format" | wc -c)" = 0 ] || fail "controls.$format: a raw NUL"
  [ "$format" = toolbox ] && grep -vqE '^(\\(_sh|ref|tx|mb|ge|ft)( |$)|$)' "$work/controls.toolbox" &&
    fail "controls.toolbox: a line that starts with no marker"
done
"$check_conllu" "$work/controls.conllu" >"$work/check" || fail "controls: $(cat "$work/check")"
# TSV: the line whose translation holds a CR is refused with the reason, the
# other kept as it is.
"$forms" --analyse --text --format tsv --translations <"$work/controls.txt" >"$work/controls.tsv" \
  2>"$work/controls.err"
status=$?
[ "$status" = 1 ] && [ "$(cat "$work/controls.err")" = "tarnel-forms: line 1: a TSV field cannot hold a CR (byte 7 of the translation): a reader would end the row there" ] ||
  fail "a CR in a TSV translation: status $status, $(cat "$work/controls.err")"
[ "$(cut -f 1 "$work/controls.tsv" | sort -u)" = 2 ] &&
  /usr/bin/python3 -c 'import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline=""), delimiter="\t", quoting=csv.QUOTE_NONE))
sys.exit(not (len(rows) == 8 and all(len(r) == 10 for r in rows)))' "$work/controls.tsv" ||
  fail "the TSV rows of the lines with controls: $(cat -A "$work/controls.tsv")"

# A line that is only a translation: its own example or record, or in TSV
# and CoNLL-U (no row, no sentence to hold it) reported and skipped.
printf 'ta\n\tonly this\nkun\n' >"$work/alone.txt"
for format in $formats; do
  "$forms" --analyse --text --format "$format" --translations <"$work/alone.txt" >"$work/alone.$format" \
    2>"$work/alone.err"
  status=$?
  case $format in
    tsv | conllu)
      [ "$status" = 1 ] && grep -q '^tarnel-forms: line 2: a translation without a' "$work/alone.err" &&
        ! grep -q 'only this' "$work/alone.$format" ||
        fail "a translation alone, $format: status $status, $(cat "$work/alone.err")"
      ;;
    *)
      [ "$status" = 0 ] && [ ! -s "$work/alone.err" ] && grep -q 'only this' "$work/alone.$format" ||
        fail "a translation alone, $format: status $status, $(cat "$work/alone.err")"
      ;;
  esac
done
grep -qx '2  ' "$work/alone.interlinear" || grep -qx '2' "$work/alone.interlinear" ||
  grep -q '^2 ' "$work/alone.interlinear" || fail "a translation alone, interlinear: no line 2"
[ "$(sed -n '/^\\ref 2$/,/^$/p' "$work/alone.toolbox")" = '\ref 2
\ft only this' ] || fail "a translation alone, toolbox: $(cat "$work/alone.toolbox")"
grep -qF '\glt ‘only this’' "$work/alone.gb4e" || fail "a translation alone, gb4e"
[ "$(sed -n '/^\\ex % line 2$/,/^$/p' "$work/alone.expex")" = '\ex % line 2
‘only this’
\xe' ] || fail "a translation alone, expex: $(cat "$work/alone.expex")"
"$check_conllu" "$work/alone.conllu" >"$work/check" || fail "a translation alone: $(cat "$work/check")"

# Toolbox: a meaning with a hyphen and a space, and an ambiguous word: \mb
# and \ge have the same number of parts, one for each morph.
printf 'ta\tsee-through thing\nkəɣ\tgo out\n' >"$work/hyphen.list"
"$forms" --analyse --text --format toolbox --stems "$work/hyphen.list" <<<'Nætɑŋ Utɑŋ kun.' \
  >"$work/hyphen.toolbox"
[ "$(grep '^\\mb' "$work/hyphen.toolbox" | wc -w)" = "$(grep '^\\ge' "$work/hyphen.toolbox" | wc -w)" ] &&
  [ "$(grep '^\\ge' "$work/hyphen.toolbox" | tr -s ' ')" = \
    '\ge ORI- see.through.thing -1>3 {INV+see.through.thing+3>1/INV+see.through.thing+2>1} {go.out+2>3/go.out+1>2}' ] ||
  fail "toolbox columns: $(cat "$work/hyphen.toolbox")"
# Each part of \ge a morph's gloss: no hyphen but the affix marks at its edges.
grep '^\\ge' "$work/hyphen.toolbox" | tr ' ' '\n' | sed '1d; s/^-//; s/-$//' | grep -- - &&
  fail "toolbox: a hyphen inside a gloss"

# CoNLL-U: numbers with a space between them are tokens of their own, and
# digits with none one token; "# text" is rebuilt from them.
printf 'ta 4 2\nta 42, 4\n' | "$forms" --analyse --text --format conllu >"$work/digits.conllu"
[ "$(awk -F'\t' 'NF == 10 { print $2 "/" $4 "/" $10 }' "$work/digits.conllu" | tr '\n' ' ')" = \
  "ta/VERB/MGloss=ta-3>3|MSeg=ta-Ø 4/NUM/_ 2/NUM/_ ta/VERB/MGloss=ta-3>3|MSeg=ta-Ø 42/NUM/SpaceAfter=No ,/PUNCT/_ 4/NUM/_ " ] &&
  grep -qx '# text = ta 4 2' "$work/digits.conllu" && grep -qx '# text = ta 42, 4' "$work/digits.conllu" ||
  fail "digits in CoNLL-U: $(cat "$work/digits.conllu")"
"$check_conllu" "$work/digits.conllu" >"$work/check" || fail "digits: $(cat "$work/check")"

# --tsv is --format tsv.
"$forms" --analyse --text --tsv --stems "$stems" <examples/story.txt >"$work/tsv"
cmp -s "$work/tsv" "$golden/story.tsv" || fail "--tsv is not --format tsv"

# Ambiguity is shown whole, as one unit, and never resolved silently.
grep -qF '{INV-see-3>1 / INV-see-2>1} {go.out-2>3 / go.out-1>2}\\' "$work/story.gb4e" ||
  fail "gb4e: the alternatives of Utɑŋ and kun are not one unit each"
grep -qF '\glc {INV-see-3>1 / INV-see-2>1} {go.out-2>3 / go.out-1>2}//' "$work/story.expex" ||
  fail "expex: the alternatives are not one unit each"
grep -qF '\ge {INV+see+3>1/INV+see+2>1} {go.out+2>3/go.out+1>2}' "$work/story.toolbox" ||
  fail "toolbox: the alternatives are not one unit each"
# CoNLL-U: FEATS only what both readings of Utɑŋ share (patient 1, inverse),
# none for kun (2>3 or 1>2); MISC the alternatives.
[ "$(awk -F'\t' '$2 == "Utɑŋ" { print $6 "|" $10 }' "$work/story.conllu")" = \
  'Person[obj]=1|Voice=Inv|Gloss=see|MGloss=INV-see-3>1 / INV-see-2>1|MSeg=u-t-ɑŋ|SpaceAfter=No' ] ||
  fail "conllu: Utɑŋ: $(awk -F'\t' '$2 == "Utɑŋ"' "$work/story.conllu")"
[ "$(awk -F'\t' '$2 == "kun" { print $3, $4, $6 }' "$work/story.conllu")" = "kəɣ VERB _" ] ||
  fail "conllu: kun: $(awk -F'\t' '$2 == "kun"' "$work/story.conllu")"

# Escaping: Toolbox lines start with a marker (or are blank), whatever the
# text; LaTeX has no special character bare (the compile test typesets them).
grep -vqE '^(\\(_sh|ref|tx|mb|ge|ft)( |$)|$)' "$work/escaping.toolbox" &&
  fail "toolbox: a line that starts with no marker: $(grep -vE '^(\\(_sh|ref|tx|mb|ge|ft)( |$)|$)' "$work/escaping.toolbox")"
for format in gb4e expex; do
  grep -v '^%' "$work/escaping.$format" | sed 's/\\[a-zA-Z]*{}//g; s/\\[#$%&_]//g; s/\\\\$//; s/ % line [0-9]*$//' |
    grep -E '[#$%&_~^]' && fail "$format: a special character is left bare"
done

# --readings: the TSV with --header, some rows deleted.
"$forms" --analyse --text --format tsv --header --stems "$stems" <examples/story.txt >"$work/all.tsv"
# Utɑŋ only as 3>1 and kun only as 2>3 (their second-person agent and
# patient rows deleted), and kukəɣ's rows all deleted.
awk -F'\t' 'NR == 1 || ($3 != "kukəɣ" && !($3 == "Utɑŋ" && $6 ~ /^n/) && !($3 == "kun" && $7 ~ /^n/))' \
  "$work/all.tsv" >"$work/kept.tsv"
"$forms" --analyse --text --format gb4e --readings "$work/kept.tsv" --stems "$stems" \
  <examples/story.txt >"$work/kept.gb4e" 2>"$work/kept.err"
status=$?
[ "$status" = 1 ] && [ ! -s "$work/kept.err" ] || fail "--readings: status $status, $(cat "$work/kept.err")"
[ "$(grep -A 2 '^\\glll' "$work/kept.gb4e" | sed -n '2,3p;6,7p')" = \
  '      næ-t-ɑŋ ?\\
      ORI-see-1>3 ?\\
      u-t-ɑŋ k-un\\
      INV-see-3>1 go.out-2>3\\' ] || fail "--readings, gb4e: $(cat "$work/kept.gb4e")"
# The same choice in every format; the TSV keeps the rows of kept readings.
"$forms" --analyse --text --readings "$work/kept.tsv" --stems "$stems" <examples/story.txt \
  >"$work/kept.interlinear"
grep -q 'INV-see-3>1' "$work/kept.interlinear" && ! grep -q 'INV-see-2>1' "$work/kept.interlinear" ||
  fail "--readings, interlinear: $(cat "$work/kept.interlinear")"
"$forms" --analyse --text --format conllu --readings "$work/kept.tsv" --stems "$stems" \
  <examples/story.txt >"$work/kept.conllu"
[ "$(awk -F'\t' '$2 == "kun" { print $6 }' "$work/kept.conllu")" = "Person[obj]=3|Person[subj]=2" ] ||
  fail "--readings, conllu: kun: $(awk -F'\t' '$2 == "kun"' "$work/kept.conllu")"
"$forms" --analyse --text --format tsv --header --readings "$work/kept.tsv" --stems "$stems" \
  <examples/story.txt | grep -v $'\tkukəɣ\t' >"$work/kept_again.tsv"
cmp -s "$work/kept_again.tsv" "$work/kept.tsv" || fail "--readings, tsv: the kept rows are not given back"
# Every row kept: the same as no --readings.
"$forms" --analyse --text --format toolbox --readings "$work/all.tsv" --stems "$stems" \
  <examples/story.txt >"$work/all.toolbox"
cmp -s "$work/all.toolbox" "$work/story.toolbox" || fail "--readings with every row changed the output"

# Rows that match nothing are errors naming their line: a reading the word
# does not have (line 4), a word the text does not have, and a row moved
# below rows of later words (the last two lines).
{
  head -n 3 "$work/kept.tsv"
  printf '1\t1\tNætɑŋ\tnætɑŋ\tta\tŋô\tcə̂\tkə\tsee\tlowered\n'
  sed -n '4,$p' "$work/kept.tsv"
  printf '7\t1\tpst\tpst\t\t\t\t\t\tno reading\n'
  sed -n '2p' "$work/kept.tsv"
} >"$work/bad.tsv"
"$forms" --analyse --text --format conllu --readings "$work/bad.tsv" --stems "$stems" \
  <examples/story.txt >"$work/bad.conllu" 2>"$work/bad.err"
status=$?
last=$(wc -l <"$work/bad.tsv")
[ "$status" = 1 ] || fail "--readings with bad rows: status $status (want 1)"
[ "$(cat "$work/bad.err")" = "tarnel-forms: $work/bad.tsv: line 4: matches no reading of word 1 of line 1 (\"Nætɑŋ\")
tarnel-forms: $work/bad.tsv: line $((last - 1)): matches no word of the text (word 1 of line 7)
tarnel-forms: $work/bad.tsv: line $last: out of order: word 1 of line 1 comes before a row above it" ] ||
  fail "--readings with bad rows: $(cat "$work/bad.err")"
"$check_conllu" "$work/bad.conllu" >/dev/null || fail "--readings with bad rows: the output is not CoNLL-U"
# A file that is not rows of --format tsv --header: a usage error, nothing out.
tail -n +2 "$work/kept.tsv" >"$work/no_header.tsv"
"$forms" --analyse --text --readings "$work/no_header.tsv" <examples/story.txt >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 2 ] && [ ! -s "$work/out" ] && grep -q 'no "line" column' "$work/err" ||
  fail "--readings without a header: status $status, $(cat "$work/err")"
"$forms" --analyse --text --readings "$work/none.tsv" <examples/story.txt >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 3 ] && [ ! -s "$work/out" ] || fail "--readings of no file: status $status"
printf 'line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tnote\n1\t1\tta\n1\tone\tta\tta\tta\t\t\t\t\n' \
  >"$work/short.tsv"
"$forms" --analyse --text --readings "$work/short.tsv" ta >/dev/null 2>"$work/err"
status=$?
[ "$status" = 1 ] && [ "$(cat "$work/err")" = "tarnel-forms: $work/short.tsv: line 2: 3 fields, where the header has 9
tarnel-forms: $work/short.tsv: line 3: the line and word columns must be numbers from 1" ] ||
  fail "--readings, unreadable rows: status $status, $(cat "$work/err")"

# A line too long to hold at once goes out in parts of one example (or
# record, or sentence), with nothing lost.
/usr/bin/python3 -c 'print("Kun ta, " * 40000 + "pst.\tall of it")' >"$work/long.txt"
words=80001
for format in gb4e expex toolbox conllu; do
  "$forms" --analyse --text --format "$format" --translations --stems "$stems" \
    <"$work/long.txt" >"$work/long.$format"
done
[ "$(grep -c '^\\begin{exe}' "$work/long.gb4e")" = 1 ] && [ "$(grep -c '^\\glll' "$work/long.gb4e")" -gt 1 ] &&
  [ "$(grep '^\\glll' "$work/long.gb4e" | tr ' ' '\n' | grep -c '^Kun')" = 40000 ] &&
  [ "$(grep -c '^\\glt ‘all of it’$' "$work/long.gb4e")" = 1 ] || fail "a long line in gb4e"
[ "$(grep -c '^\\ex' "$work/long.expex")" = 1 ] && [ "$(grep -c '^\\begingl' "$work/long.expex")" -gt 1 ] &&
  [ "$(grep -c '^\\glft' "$work/long.expex")" = 1 ] || fail "a long line in expex"
[ "$(grep -c '^\\ref' "$work/long.toolbox")" = 1 ] && [ "$(grep -c '^\\tx' "$work/long.toolbox")" -gt 1 ] ||
  fail "a long line in toolbox"
[ "$(grep -c '^# sent_id' "$work/long.conllu")" = 1 ] &&
  [ "$(awk -F'\t' 'NF == 10 && $4 == "VERB"' "$work/long.conllu" | wc -l)" = 80000 ] ||
  fail "a long line in conllu"

# Every CoNLL-U output passes the strict check; the broken samples do not.
for file in "$work"/*.conllu "$golden/good.conllu"; do
  "$check_conllu" "$file" >"$work/check" || fail "not valid CoNLL-U: $(cat "$work/check")"
done
for sample in "$golden"/bad_*.conllu; do
  "$check_conllu" "$sample" >/dev/null && fail "the CoNLL-U check accepts $(basename "$sample")"
done

# Usage errors: status 2, nothing on stdout.
for args in "--format bogus" "--tsv --format gb4e" "--format gb4e --width 40" \
  "--format gb4e --translation-language fr" "--format conllu --translation-language x_y"; do
  # shellcheck disable=SC2086
  "$forms" --analyse --text $args ta >"$work/out" 2>"$work/err"
  status=$?
  [ "$status" = 2 ] && [ ! -s "$work/out" ] || fail "$args: status $status"
done
"$forms" --analyse --format gb4e ta >"$work/out" 2>&1
[ $? = 2 ] || fail "--format without --text"
# A translation holds no TAB (a TSV row would get more fields).
printf 'ta\tone\ttwo\nkun\n' | "$forms" --analyse --text --format toolbox --translations >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] && [ "$(cat "$work/err")" = "tarnel-forms: line 1: a translation cannot hold a TAB: its rows would have more fields" ] &&
  grep -q '^\\tx kun$' "$work/out" || fail "a TAB in a translation: status $status, $(cat "$work/err")"

if [ "$failures" -ne 0 ]; then
  echo "formats_test: $failures failure(s)"
  exit 1
fi
echo "formats_test: all passed"
