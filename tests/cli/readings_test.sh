#!/usr/bin/env bash
# --readings FILE as a spreadsheet or an editor may save it, one row of a
# table each: a byte-order mark before the header, CR LF line ends, no line
# feed after the last row, rows with other fields than the header, a FILE
# that cannot be read. A file that is the same rows, however saved, keeps
# the same readings; a row that cannot be used is named by FILE and line.
# Usage: readings_test.sh TARNEL_FORMS SOURCE_DIR
set -uo pipefail
forms=$1
root=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

stems=$root/examples/meanings.txt
# The story's lines whose every word has a reading.
story=$work/story.txt
head -n 2 "$root/examples/story.txt" >"$story"
"$forms" --analyse --text --format tsv --header --stems "$stems" <"$story" >"$work/all.tsv" ||
  fail "the TSV of the story"
# kun kept only as gəɲɟî on nêɲɟi, which is the last row: a last row left
# unread would leave kun with no reading.
gennji=$'g\u0259\u0272\u025Fi\u0302'
nennji=$'ne\u0302\u0272\u025Fi'
awk -F'\t' -v a="$gennji" -v p="$nennji" 'NR == 1 || $3 != "kun" || ($6 == a && $7 == p)' \
  "$work/all.tsv" >"$work/kept.tsv"
[ "$(tail -n 1 "$work/kept.tsv" | cut -f 3,6,7)" = "kun"$'\t'"$gennji"$'\t'"$nennji" ] ||
  fail "the kept rows do not end with kun: $(tail -n 1 "$work/kept.tsv")"
gloss() {  # READINGS: the story in gb4e with those kept readings, to $work/out and $work/err
  "$forms" --analyse --text --format gb4e --stems "$stems" --readings "$1" <"$story" \
    >"$work/out" 2>"$work/err"
}
gloss "$work/kept.tsv"
status=$?
[ "$status" = 0 ] && [ ! -s "$work/err" ] || fail "the kept rows: status $status, $(cat "$work/err")"
cp "$work/out" "$work/want"
"$forms" --analyse --text --format gb4e --stems "$stems" <"$story" >"$work/every"
cmp -s "$work/want" "$work/every" && fail "the kept rows keep every reading"
head -n -1 "$work/kept.tsv" >"$work/but_last.tsv"
gloss "$work/but_last.tsv"
cmp -s "$work/want" "$work/out" && fail "the last row makes no difference"

# saved NAME STATUS STDERR FILTER: the kept rows through FILTER (a shell
# command from stdin to stdout) are $work/saved.tsv; glossing with them ends
# with STATUS and STDERR (FILE stands for the file's name), and with status 0
# gives the kept rows' text.
saved() {
  local name=$1 want_status=$2 want_err=$3 filter=$4
  bash -c "$filter" <"$work/kept.tsv" >"$work/saved.tsv"
  gloss "$work/saved.tsv"
  local status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status, want $want_status"
  local got_err
  got_err=$(cat "$work/err")
  [ "$got_err" = "${want_err//FILE/$work/saved.tsv}" ] || fail "$name: stderr '$got_err'"
  if [ "$want_status" = 0 ]; then
    cmp -s "$work/out" "$work/want" || fail "$name: not the kept rows' text"
  fi
}

bom=$'\xEF\xBB\xBF'
rows=$(wc -l <"$work/kept.tsv")
saved "as written" 0 "" "cat"
saved "a byte-order mark" 0 "" "printf '$bom'; cat"
saved "CR LF" 0 "" "sed 's/\$/\\r/'"
saved "no line feed after the last row" 0 "" "head -c -1"
saved "a byte-order mark, CR LF, no line feed at the end" 0 "" \
  "printf '$bom'; sed 's/\$/\\r/' | head -c -1"
saved "a field more in row 2" 1 "tarnel-forms: FILE: line 2: 11 fields, where the header has 10" \
  "awk 'NR == 2 { \$0 = \$0 \"\\tcomment\" } 1'"
saved "a TAB after the last row, CR LF, no line feed at the end" 1 \
  "tarnel-forms: FILE: line $rows: 11 fields, where the header has 10" \
  "awk -v last=$rows 'NR == last { \$0 = \$0 \"\\t\" } 1' | sed 's/\$/\\r/' | head -c -1"
saved "a field less in row 3" 1 "tarnel-forms: FILE: line 3: 9 fields, where the header has 10" \
  "awk -F'\\t' -v OFS='\\t' 'NR == 3 { NF = 9 } 1'"

# A file that cannot be read is named, with status 3.
gloss "$work"
status=$?
[ "$status" = 3 ] && [ "$(cat "$work/err")" = "tarnel-forms: cannot read $work: Is a directory" ] ||
  fail "a directory: status $status, $(cat "$work/err")"

[ "$failures" = 0 ] || exit 1
echo "readings files: every case passed"
