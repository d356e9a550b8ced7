#!/usr/bin/env bash
# Runs the built tarnel-forms as scripts use it: outputs, messages on
# stderr, exit statuses, usage errors, help, and a batch streamed through a
# pipe. The I/O faults have a table of their own in io_fault_test.sh.
# Usage: command_test.sh TARNEL_FORMS
set -uo pipefail
forms=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

# Forms spelled as code points; a terminal would type precomposed letters.
ngo=$'\u014Bo\u0302'   # ŋô
ce=$'c\u0259\u0302'    # cə̂
nu=$'nu\u0302'         # nû
again="Try 'tarnel-forms --help' for more information."

# expect NAME STATUS STDOUT STDERR -- ARGS...   ("*" as STDERR: any text)
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$forms" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ] || [ "$(cat "$work/out")" != "$out" ] ||
    { [ "$err" != "*" ] && [ "$(cat "$work/err")" != "$err" ]; }; then
    fail "$name: status $got (want $status)"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
  fi
}

expect "form by numbers" 0 $'n\u00E6t\u0251\u014B' "" -- ta 1 8 3
expect "form by texts" 0 $'n\u00E6t\u0251\u014B' "" -- ta "$ngo" "$ce" $'n\u00E6'
expect "prefix 1 is none" 0 $'t\u0251\u014B' "" -- ta 1 8 1
expect "inverse" 0 "utan" "" -- ta "$ce" "$nu"
expect "no pairing" 1 "" "Are you fucking kidding me?" -- ta 1 1
expect "empty stem" 1 "" "Please enter a verb stem" -- "" 8 8
expect "no rhyme" 1 "" "No form for this stem" -- $'s\u0259' 3 8
expect "precomposed agent: named, with a hint" 2 "" \
  $'tarnel-forms: AGENT "\u014B\u00F4" (U+014B U+00F4) is not an argument form; did you mean 1, "'"$ngo"$'" (U+014B U+006F U+0302)? (see --list; --as-typed takes it as typed)\n'"$again" \
  -- ta $'\u014B\u00F4' 8
expect "precomposed agent as typed" 1 "" "Are you fucking kidding me?" -- --as-typed ta $'\u014B\u00F4' 8
expect "unknown prefix" 2 "" \
  $'tarnel-forms: PREFIX "nae" (U+006E U+0061 U+0065) is not a prefix (see --list; --as-typed takes it as typed)\n'"$again" \
  -- ta 1 8 nae
expect "unknown prefix as typed" 0 $'naet\u0251\u014B' "" -- ta 1 8 nae --as-typed
expect "a stem after --" 0 $'-t\u0251\u014B' "" -- -- -ta 1 8
expect "number out of range" 2 "" $'tarnel-forms: AGENT number must be 1 to 13 (see --list), not 14\n'"$again" -- ta 14 8
expect "invalid UTF-8 stem" 2 "" $'tarnel-forms: STEM is not valid UTF-8 (byte 2)\n'"$again" -- $'t\xff' 1 8
expect "too few words" 2 "" $'tarnel-forms: STEM AGENT PATIENT [PREFIX] is 3 or 4 words, but 2 were given\n'"$again" -- ta 1
expect "too many words" 2 "" $'tarnel-forms: STEM AGENT PATIENT [PREFIX] is 3 or 4 words, but 5 were given\n'"$again" -- ta 1 8 1 x
expect "no arguments" 2 "" $'tarnel-forms: STEM AGENT PATIENT [PREFIX] is 3 or 4 words, but 0 were given\n'"$again" --
expect "words with a mode" 2 "" $'tarnel-forms: --batch takes no STEM AGENT PATIENT words, but 1 were given\n'"$again" -- --batch ta
expect "--prefix with one form" 2 "" "*" -- ta 1 8 --prefix 3
expect "unknown option" 2 "" "*" -- --frobnicate
expect "two modes" 2 "" "*" -- --list --batch
expect "--tsv alone" 2 "" "*" -- --tsv
expect "--width 0" 2 "" "*" -- --paradigm ta --width 0
expect "paradigm with an empty stem" 1 "" "Please enter a verb stem" -- --paradigm ""
expect "version" 0 "tarnel-forms 2.0" "" -- --version

# Help: one usage section, every line fits 80 columns, the statuses listed.
"$forms" --help >"$work/help" 2>&1 || fail "--help status"
[ "$(grep -c '^Usage:' "$work/help")" = 1 ] || fail "--help has $(grep -c '^Usage:' "$work/help") usage sections"
grep -q '^  3  a read or write failed' "$work/help" || fail "--help does not list status 3"
long=$(awk '{ if (length($0) > 79) print }' "$work/help")
[ -z "$long" ] || fail "--help lines over 79 columns: $long"

# --list numbers, used back as arguments, give the listed forms.
"$forms" --list >"$work/list"
agent13=$(sed -n 's/^  13  \([^ ]*\) .*/\1/p' "$work/list")
[ "$agent13" = $'\u00E6t\u0259\u0302\u025Fi' ] || fail "--list 13 is '$agent13'"
expect "listed form equals its number" 0 "$("$forms" ta 5 13)" "" -- ta "$nu" "$agent13"

# A paradigm: the grid row of agent 1, split at 80 columns, and a TSV cell.
"$forms" --paradigm ta --prefix 3 >"$work/grid"
row=$(sed -n '3p' "$work/grid" | tr -s ' ')
[ "$row" = $'\u014Bo\u0302 \u00B7 \u00B7 \u00B7 \u00B7 n\u00E6tan n\u00E6tan n\u00E6tan n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B' ] ||
  fail "paradigm row: $row"
"$forms" --paradigm $'\u014Bgotal\u0251' --prefix 3 --width 80 >"$work/panels"
[ "$(grep -c $'^agent \u2193' "$work/panels")" -ge 2 ] || fail "--width 80 gave no panels"
widest=$(LC_ALL=C.UTF-8 wc -L <"$work/panels")
[ "$widest" -le 80 ] || fail "--width 80 gave lines $widest columns wide"
cell=$("$forms" --paradigm ta --prefix 3 --tsv | awk -F'\t' 'NR == 9 { print $2 }')
[ "$cell" = $'nut\u0251\u014B' ] || fail "paradigm tsv cell: $cell"

# Batch: a row comes out before the input ends.
mkfifo "$work/in"
"$forms" --batch <"$work/in" >"$work/streamed" 2>"$work/streamed.err" &
batch_pid=$!
exec 3>"$work/in"
printf 'ta\t%s\t%s\n' "$ngo" "$ce" >&3
for _ in $(seq 100); do
  [ -s "$work/streamed" ] && break
  sleep 0.05
done
[ "$(cat "$work/streamed")" = $'ta\t'"$ngo"$'\t'"$ce"$'\t\tt\u0251\u014B\t' ] ||
  fail "batch row not written while the input is open: '$(cat "$work/streamed")'"
printf 'bad\n' >&3
exec 3>&-
wait "$batch_pid"
status=$?
[ "$status" = 1 ] || fail "batch with a bad row: status $status"
[ "$(cat "$work/streamed.err")" = "tarnel-forms: line 2: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found 1" ] ||
  fail "batch error: $(cat "$work/streamed.err")"

# Batch: a large input through a pipe, every row out, in order, status 0;
# numbers in rows come out as the chosen forms.
rows=300000
printf 'ta1\t1\t8\r\nta2\t%s\t%s\t3\r\nta3\t%s\t%s\r\n' "$ngo" "$ce" "$ngo" "$ce" >"$work/three"
yes "$(cat "$work/three")" | head -n $rows | "$forms" --batch >"$work/large"
status=${PIPESTATUS[2]}
[ "$status" = 0 ] || fail "large batch status $status"
[ "$(wc -l <"$work/large")" = $rows ] || fail "large batch rows: $(wc -l <"$work/large")"
[ "$(sed -n '299998p' "$work/large")" = $'ta1\t'"$ngo"$'\t'"$ce"$'\t\tt\u0251\u014B\t' ] ||
  fail "large batch order or numbers: $(sed -n '299998p' "$work/large")"

# With 2>&1, every error line stands where its input line's row would: the
# merged output's line N is about input line N, across many read chunks.
awk 'BEGIN { for (i = 1; i <= 200000; i++) print (i % 997 == 0 ? "bad" : "ta\t1\t8") }' >"$work/mixed"
"$forms" --batch <"$work/mixed" >"$work/merged" 2>&1
misplaced=$(awk '/^tarnel-forms: line / { n = $3; sub(":", "", n); if (n != NR) { print NR ": " $0; exit } }' "$work/merged")
[ -z "$misplaced" ] || fail "2>&1: an error line out of place: $misplaced"
[ "$(grep -c '^tarnel-forms: line' "$work/merged")" = 200 ] || fail "2>&1: $(grep -c '^tarnel-forms: line' "$work/merged") error lines, 200 expected"

# --expand through the program equals --batch's form rows for the same
# stems, agents, patients and prefixes, row for row.
printf 'ta\nk\u0259\u0263\npst\n\u014Bgotal\u0251\n' >"$work/stems"
"$forms" --expand <"$work/stems" >"$work/expanded" || fail "--expand status $?"
while IFS= read -r stem; do
  for a in $(seq 13); do for p in $(seq 13); do for x in $(seq 8); do
    printf '%s\t%s\t%s\t%s\n' "$stem" "$a" "$p" "$x"
  done; done; done
done <"$work/stems" | "$forms" --batch | awk -F'\t' -v OFS='\t' '$5 != "" { print $1, $2, $3, $4, $5 }' >"$work/from_batch"
cmp -s "$work/expanded" "$work/from_batch" ||
  fail "--expand differs from --batch: $(diff "$work/expanded" "$work/from_batch" | head -n 3)"
[ "$(wc -l <"$work/expanded")" -gt 1000 ] || fail "--expand gave only $(wc -l <"$work/expanded") rows"
"$forms" --expand --prefix 4 <"$work/stems" | cut -f4 | sort -u >"$work/prefixes"
[ "$(cat "$work/prefixes")" = $'k\u0259' ] || fail "--expand --prefix 4 gave prefixes $(cat "$work/prefixes")"

# --analyse: forms as words or as lines of stdin give the same rows; a stem
# list restricts them; its bad lines are reported with their numbers.
"$forms" --analyse --tsv $'nut\u0251\u014B' kun >"$work/by_words" || fail "--analyse by words: status $?"
printf 'nut\u0251\u014B\r\n\nkun\n' | "$forms" --analyse --tsv >"$work/by_lines" || fail "--analyse by lines: status $?"
cmp -s "$work/by_words" "$work/by_lines" || fail "--analyse: words and lines differ"
[ "$(wc -l <"$work/by_words")" = 9 ] || fail "--analyse: $(wc -l <"$work/by_words") rows for nutɑŋ and kun, 9 expected"
printf 'ta\nt\xffp\n\nk\u0259\u0263\n' >"$work/stems.txt"
"$forms" --analyse --tsv --stems "$work/stems.txt" kun >"$work/listed" 2>"$work/listed.err"
status=$?
[ "$status" = 1 ] || fail "--stems with a bad line: status $status"
[ "$(cat "$work/listed.err")" = "tarnel-forms: $work/stems.txt: line 2: stem is not valid UTF-8 (byte 2)" ] ||
  fail "--stems bad line: $(cat "$work/listed.err")"
[ "$(cut -f2 "$work/listed" | sort -u)" = $'k\u0259\u0263' ] || fail "--stems kun: stems $(cut -f2 "$work/listed" | sort -u)"
expect "--stems, a file that is not there" 3 "" "tarnel-forms: cannot read $work/none: No such file or directory" \
  -- --analyse --stems "$work/none" kun
expect "--stems without --analyse" 2 "" "*" -- --stems "$work/stems.txt" ta 1 8
expect "--tsv with one form" 2 "" "*" -- --tsv ta 1 8
expect "--segment with one form" 0 $'n\u00E6t\u0251\u014B\nn\u00E6-t-\u0251\u014B\nORI-ta-1>3' "" -- --segment ta 1 8 3

# Control characters never reach a terminal: a stem list refuses them, and
# interlinear text shows them escaped.
printf 'ta\tse\033]0;PWNED\007e\n' >"$work/controls"
"$forms" --analyse --stems "$work/controls" $'n\u00E6t\u0251\u014B' >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] && [ "$(grep -v '^#' "$work/out")" = $'n\u00E6t\u0251\u014B\n  no reading' ] &&
  [ "$(cat "$work/err")" = "tarnel-forms: $work/controls: line 1: a meaning cannot hold the control character U+001B (byte 3)" ] ||
  fail "a meaning with ESC: status $status, $(cat "$work/err")"
printf 'ta\033[31m nuta\n' | "$forms" --analyse --text | grep -v '^#' >"$work/out"
[ "$(head -n 1 "$work/out")" = '1  ta\x1B[31m nuta' ] && ! grep -q $'\033' "$work/out" ||
  fail "interlinear text with ESC: $(head -n 1 "$work/out" | od -c | head -n 2)"

# --segment is for the TSV of running text; the interlinear view is always cut.
expect "--segment with interlinear --text" 2 "" \
  $'tarnel-forms: --segment with --text belongs to --tsv: the interlinear text is already cut into morphs and glossed\n'"$again" \
  -- --analyse --text --segment nuta
# --width: decimal digits only, with one message.
for width in 0x10 40abc -5 0 +7 100001 ''; do
  expect "--width '$width'" 2 "" \
    "tarnel-forms: --width must be a number of columns from 1 to 100000 in decimal digits, not \"$width\""$'\n'"$again" \
    -- --paradigm ta --width "$width"
done
"$forms" --paradigm ta --width 007 --prefix 1 >"$work/out" 2>&1 &&
  [ "$(grep -c $'^agent \u2193' "$work/out")" = 13 ] || fail "--width 007: $(head -n 3 "$work/out")"

# --decompose-circumflex counts the letters of the words, --prefix included.
printf 't\303\264\n' | "$forms" --expand --decompose-circumflex --as-typed --prefix $'z\u00F4' \
  >"$work/out" 2>"$work/err"
[ "$(head -n 1 "$work/out" | cut -f 1-4)" = $'to\u0302\t'"$ngo"$'\t'"$nu"$'\tzo\u0302' ] ||
  fail "--prefix decomposed: $(head -n 1 "$work/out")"
[ "$(cat "$work/err")" = "tarnel-forms: --decompose-circumflex: 2 letters decomposed" ] ||
  fail "--decompose-circumflex count: $(cat "$work/err")"
# A line within the limit that decomposing would take past it is skipped.
long=$(head -c 400000 /dev/zero | tr '\0' x | sed 's/x/\xc3\xb4/g')
for mode in --analyse --expand --batch; do
  printf '%s\nta\n' "$long" | "$forms" $mode --decompose-circumflex >/dev/null 2>"$work/err"
  status=$?
  [ "$status" = 1 ] && grep -q '^tarnel-forms: line 1: longer than 1048576 bytes; skipped$' "$work/err" ||
    fail "$mode: a decomposed line over the limit: status $status, $(head -c 200 "$work/err")"
done

# Exit statuses with the input on stdin.
stdin_status() {
  local name=$1 status=$2 input=$3
  shift 3
  printf '%b' "$input" | "$forms" "$@" >/dev/null 2>&1
  local got=$?
  [ "$got" = "$status" ] || fail "$name: status $got (want $status)"
}
stdin_status "batch, good rows" 0 'ta\t1\t8\n' --batch
stdin_status "batch, a bad row" 1 'ta\t1\t99\n' --batch
stdin_status "batch, no form" 0 's\xc9\x99\t3\t8\n' --batch
stdin_status "expand, good" 0 'ta\n' --expand
stdin_status "expand, a stem with a control" 1 'ta\nt\033a\n' --expand
stdin_status "analyse, good" 0 'nuta\n' --analyse
stdin_status "analyse, not UTF-8" 1 'nu\xffta\n' --analyse
stdin_status "analyse --text, good" 0 'Nuta ta.\n' --analyse --text
stdin_status "analyse, no reading against a list" 1 'pun\n' --analyse --stems "$work/controls"
"$forms" --batch </ >/dev/null 2>&1
[ $? = 3 ] || fail "batch from a folder: status $? (want 3)"

# Messages on stderr never carry a control character raw, whatever they
# quote (an argument, an option's value, a file name, a row of a file):
# each is written as its escape, the ESC as \x1B.
esc=$'\e]0;PWN\a'
printf 'line\tword\ttoken\tform\tstem\tagent\tpatient\tprefix\tnote\n1\t1\tt%sa\tta\tta\t\t\t\t\n' "$esc" \
  >"$work/readings.tsv"
while IFS='|' read -r name args; do
  eval "set -- $args"
  "$forms" "$@" </dev/null >/dev/null 2>"$work/err"
  LC_ALL=C grep -q "$(printf '[\001-\010\013-\037\177]')" "$work/err" &&
    fail "stderr of $name holds a raw control: $(cat -v "$work/err")"
  grep -qF '\x1B]0;PWN\x07' "$work/err" || fail "stderr of $name: $(cat -v "$work/err")"
done <<'CASES'
an AGENT argument|ta "$esc" 1
a PREFIX argument|ta 1 8 "$esc"
--format|--analyse --text --format "$esc" ta
--translation-language|--analyse --text --format conllu --translation-language "$esc" ta
a --stems file name|--analyse --stems "$work/none$esc" ta
a --readings file name|--analyse --text --readings "$work/none$esc" ta
a --readings row|--analyse --text --readings "$work/readings.tsv" ta
--width|--paradigm ta --width "$esc"
CASES

if [ "$failures" -ne 0 ]; then
  echo "command_test: $failures failure(s)"
  exit 1
fi
echo "command_test: all checks passed"
