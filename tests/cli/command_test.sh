#!/usr/bin/env bash
# Runs the built tarnel-forms as scripts use it: outputs, messages on
# stderr, exit statuses, usage errors, and a batch streamed through a pipe.
# Usage: command_test.sh TARNEL_FORMS
set -uo pipefail
forms=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Forms spelled as code points; a terminal would type precomposed letters.
ngo=$'\u014Bo\u0302'   # ŋô
ce=$'c\u0259\u0302'    # cə̂
nu=$'nu\u0302'         # nû

# expect NAME STATUS STDOUT STDERR -- ARGS...
expect() {
  local name=$1 status=$2 out=$3 err=$4
  shift 5
  "$forms" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" != "$status" ] || [ "$(cat "$work/out")" != "$out" ] ||
    { [ "$err" != "*" ] && [ "$(cat "$work/err")" != "$err" ]; }; then
    echo "FAIL $name: status $got (want $status)"
    echo "  stdout: $(cat "$work/out")"
    echo "  stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
}

expect "form by numbers" 0 $'n\u00E6t\u0251\u014B' "" -- ta 1 8 3
expect "form by texts" 0 $'n\u00E6t\u0251\u014B' "" -- ta "$ngo" "$ce" $'n\u00E6'
expect "prefix 1 is none" 0 $'t\u0251\u014B' "" -- ta 1 8 1
expect "inverse" 0 "utan" "" -- ta "$ce" "$nu"
expect "no pairing" 1 "" "Are you fucking kidding me?" -- ta 1 1
expect "empty stem" 1 "" "Please enter a verb stem" -- "" 8 8
expect "no rhyme" 1 "" "No form for this stem" -- $'s\u0259' 3 8
expect "precomposed form is typed text" 1 "" "Are you fucking kidding me?" -- ta $'\u014B\u00F4' 8
expect "a stem after --" 0 $'-t\u0251\u014B' "" -- -- -ta 1 8
expect "number out of range" 2 "" "tarnel-forms: AGENT or PATIENT number must be 1 to 13 (see --list), not 14" -- ta 14 8
expect "invalid UTF-8 stem" 2 "" "tarnel-forms: STEM is not valid UTF-8 (byte 2)" -- $'t\xff' 1 8
expect "too few words" 2 "" "*" -- ta 1
expect "too many words" 2 "" "*" -- ta 1 8 1 x
expect "no arguments" 2 "" "*" --
expect "unknown option" 2 "" "*" -- --frobnicate
expect "two modes" 2 "" "*" -- --list --batch
expect "--tsv alone" 2 "" "*" -- --tsv
expect "paradigm with an empty stem" 1 "" "Please enter a verb stem" -- --paradigm ""

"$forms" --help >"$work/out" 2>&1 || { echo "FAIL --help status"; failures=$((failures + 1)); }
grep -q -- "--paradigm" "$work/out" || { echo "FAIL --help text"; failures=$((failures + 1)); }

# --list numbers, used back as arguments, give the listed forms.
"$forms" --list >"$work/list"
agent13=$(sed -n 's/^  13  \([^ ]*\) .*/\1/p' "$work/list")
[ "$agent13" = $'\u00E6t\u0259\u0302\u025Fi' ] || { echo "FAIL --list 13 is '$agent13'"; failures=$((failures + 1)); }
expect "listed form equals its number" 0 "$("$forms" ta 5 13)" "" -- ta "$nu" "$agent13"

# A paradigm: the grid row of agent 1 and the TSV cell of agent 8 on patient 1.
"$forms" --paradigm ta --prefix 3 >"$work/grid"
row=$(sed -n '2p' "$work/grid" | tr -s ' ')
[ "$row" = $'\u014Bo\u0302 \u2013 \u2013 \u2013 \u2013 n\u00E6tan n\u00E6tan n\u00E6tan n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B n\u00E6t\u0251\u014B' ] ||
  { echo "FAIL paradigm row: $row"; failures=$((failures + 1)); }
cell=$("$forms" --paradigm ta --prefix 3 --tsv | awk -F'\t' 'NR == 9 { print $2 }')
[ "$cell" = $'nut\u0251\u014B' ] || { echo "FAIL paradigm tsv cell: $cell"; failures=$((failures + 1)); }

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
  { echo "FAIL batch row not written while the input is open: '$(cat "$work/streamed")'"; failures=$((failures + 1)); }
printf 'bad\n' >&3
exec 3>&-
wait "$batch_pid"
status=$?
[ "$status" = 1 ] || { echo "FAIL batch with a bad row: status $status"; failures=$((failures + 1)); }
[ "$(cat "$work/streamed.err")" = "tarnel-forms: line 2: expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found 1" ] ||
  { echo "FAIL batch error: $(cat "$work/streamed.err")"; failures=$((failures + 1)); }

# Batch: a large input through a pipe, every row out, in order, status 0.
rows=300000
for i in $(seq 3); do printf '%s\t%s\t%s\r\n' "ta$i" "$ngo" "$ce"; done >"$work/three"
yes "$(cat "$work/three")" | head -n $rows | "$forms" --batch >"$work/large"
status=${PIPESTATUS[2]}
[ "$status" = 0 ] || { echo "FAIL large batch status $status"; failures=$((failures + 1)); }
[ "$(wc -l <"$work/large")" = $rows ] || { echo "FAIL large batch rows: $(wc -l <"$work/large")"; failures=$((failures + 1)); }
[ "$(sed -n '299998p' "$work/large" | cut -f1,5)" = $'ta1\tt\u0251\u014B' ] ||
  { echo "FAIL large batch order: $(sed -n '299998p' "$work/large")"; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then
  echo "command_test: $failures failure(s)"
  exit 1
fi
echo "command_test: all checks passed"
