#!/usr/bin/env bash
# I/O faults against the built tarnel-forms, one row of a table each: the
# shell snippet that sets the fault up, the status it must end with, its
# stderr, and the rows that must still arrive on stdout. Then the bounds on
# memory: a line far over the limit, and /dev/zero for a few seconds.
# Usage: io_fault_test.sh TARNEL_FORMS [--no-memory-bounds]
set -uo pipefail
export forms=$1
check_memory=1
[ "${2:-}" = --no-memory-bounds ] && check_memory=0  # sanitizers inflate RSS
export work
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL $*"
  failures=$((failures + 1))
}

ngo=$'\u014Bo\u0302'
ce=$'c\u0259\u0302'
row=$'ta\t'"$ngo"$'\t'"$ce"$'\t\tt\u0251\u014B\t'
printf 'ta\t1\t8\n' >"$work/good"
awk 'BEGIN { for (i = 0; i < 300000; i++) print "ta\t1\t8" }' >"$work/big"
printf 'ta\t1\t8\n\xff\nta\t1\t8\n' >"$work/bad_middle"

# fault NAME STATUS STDERR STDOUT SNIPPET: the snippet runs in bash with
# $forms and $work set; it sends the program's stdout (where there is one)
# to $work/out and its stderr to $work/err, and ends with the program's
# status. "-" as STDERR or STDOUT: not checked.
fault() {
  local name=$1 want_status=$2 want_err=$3 want_out=$4 snippet=$5
  rm -f "$work/out" "$work/err"
  bash -c "$snippet"
  local status=$?
  [ "$status" = "$want_status" ] || fail "$name: status $status, want $want_status"
  if [ "$want_err" != "-" ]; then
    local got_err
    got_err=$(cat "$work/err" 2>/dev/null)
    [ "$got_err" = "$want_err" ] || fail "$name: stderr '$got_err', want '$want_err'"
  fi
  if [ "$want_out" != "-" ]; then
    local got_out
    got_out=$(cat "$work/out" 2>/dev/null)
    [ "$got_out" = "$want_out" ] || fail "$name: stdout '$got_out', want '$want_out'"
  fi
}

full="tarnel-forms: write error: No space left on device"
closed="tarnel-forms: write error: Bad file descriptor"
directory="tarnel-forms: cannot read the input: Is a directory"
two_rows="$row"$'\n'"$row"

fault "one form, stdout full" 3 "$full" - '"$forms" ta 1 8 >/dev/full 2>"$work/err"'
fault "list, stdout closed" 3 "$closed" - '"$forms" --list >&- 2>"$work/err"'
fault "help, stdout full" 3 "$full" - '"$forms" --help >/dev/full 2>"$work/err"'
fault "paradigm, stdout full" 3 "$full" - '"$forms" --paradigm ta >/dev/full 2>"$work/err"'
fault "a message, stdout closed and unused" 1 "Are you fucking kidding me?" - \
  '"$forms" ta 1 1 >&- 2>"$work/err"'
fault "batch, stdout full" 3 "$full" - '"$forms" --batch <"$work/good" >/dev/full 2>"$work/err"'
fault "batch, stdout closed" 3 "$closed" - '"$forms" --batch <"$work/good" >&- 2>"$work/err"'
fault "batch, SIGPIPE ignored, reader gone" 3 "tarnel-forms: write error: Broken pipe" - \
  'trap "" PIPE; "$forms" --batch <"$work/big" 2>"$work/err" | true; exit ${PIPESTATUS[0]}'
fault "batch, stderr closed, a bad row in the middle" 1 - "$two_rows" \
  '"$forms" --batch <"$work/bad_middle" >"$work/out" 2>&-'
fault "batch, stderr full, a bad row in the middle" 1 - "$two_rows" \
  '"$forms" --batch <"$work/bad_middle" >"$work/out" 2>/dev/full'
fault "batch, a directory on stdin" 3 "$directory" "" '"$forms" --batch </ >"$work/out" 2>"$work/err"'
fault "expand, stdout full" 3 "$full" - 'printf "ta\n" | "$forms" --expand >/dev/full 2>"$work/err"'
fault "expand, a directory on stdin" 3 "$directory" "" '"$forms" --expand </ >"$work/out" 2>"$work/err"'
fault "analyse, stdout full" 3 "$full" - 'printf "kun\n" | "$forms" --analyse >/dev/full 2>"$work/err"'
fault "analyse of words, stdout closed" 3 "$closed" - '"$forms" --analyse --tsv kun >&- 2>"$work/err"'
fault "analyse, no input, stdout full: the header is lost" 3 "$full" - \
  '"$forms" --analyse </dev/null >/dev/full 2>"$work/err"'
fault "analyse, a directory on stdin" 3 "$directory" - '"$forms" --analyse --tsv </ >"$work/out" 2>"$work/err"'

# A row far over the 1 MiB limit between good rows: both good rows arrive,
# one error line names it, and memory stays near its usual peak.
{
  printf 'ta\t1\t8\n'
  head -c 20000000 /dev/zero | tr '\0' a
  printf '\t1\t8\nta\t1\t8\n'
} >"$work/long"
/usr/bin/time -f %M -o "$work/long.kib" "$forms" --batch <"$work/long" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || fail "long line: status $status"
[ "$(cat "$work/out")" = "$row"$'\n'"$row" ] || fail "long line: the good rows did not both arrive"
[ "$(cat "$work/err")" = "tarnel-forms: line 2: longer than 1048576 bytes; skipped" ] ||
  fail "long line: stderr '$(cat "$work/err")'"

# /dev/zero is one endless line: reading it for a few seconds must not grow.
/usr/bin/time -f %M -o "$work/zero.kib" timeout 3 "$forms" --batch </dev/zero >/dev/null 2>&1
long_kib=$(tail -n 1 "$work/long.kib")
zero_kib=$(tail -n 1 "$work/zero.kib")
echo "peak memory: ${long_kib} KiB on a 20 MB line, ${zero_kib} KiB on /dev/zero for 3 s"
if [ "$check_memory" = 1 ]; then
  bound_kib=$((12 * 1024))
  [ "$long_kib" -le "$bound_kib" ] || fail "long line: peak ${long_kib} KiB over ${bound_kib} KiB"
  [ "$zero_kib" -le "$bound_kib" ] || fail "/dev/zero: peak ${zero_kib} KiB over ${bound_kib} KiB"
fi

# Every mode at its largest input stays under the 16 MiB its manual page
# promises: a 1 MiB line on stdin, a 128 KiB argument for the paradigm.
if [ "$check_memory" = 1 ]; then
  ta_stem() { head -c "$1" < <(yes ta | tr -d '\n'); }
  { ta_stem 1048570; printf '\t1\t8\t3\n'; } >"$work/mem_row"
  { ta_stem 1048576; echo; } >"$work/mem_stem"
  arg=$(ta_stem 131000)
  mem_bound_kib=$((16 * 1024))
  peak_under_bound() {  # NAME INPUT ARGS...
    local name=$1 input=$2
    shift 2
    /usr/bin/time -f %M -o "$work/mem.kib" "$forms" "$@" <"$input" >/dev/null 2>&1
    local kib
    kib=$(tail -n 1 "$work/mem.kib")
    [ "$kib" -le "$mem_bound_kib" ] || fail "$name: peak ${kib} KiB over ${mem_bound_kib} KiB"
  }
  peak_under_bound "batch, a 1 MiB row" "$work/mem_row" --batch
  peak_under_bound "batch --segment, a 1 MiB row" "$work/mem_row" --batch --segment
  peak_under_bound "expand, a 1 MiB stem" "$work/mem_stem" --expand
  peak_under_bound "expand --prefix, a 1 MiB stem" "$work/mem_stem" --expand --prefix 3
  peak_under_bound "expand --segment, a 1 MiB stem" "$work/mem_stem" --expand --segment
  peak_under_bound "one form --segment, a 128 KiB stem" /dev/null --segment "$arg" 1 8 3
  peak_under_bound "paradigm, a 128 KiB stem" /dev/null --paradigm "$arg"
  peak_under_bound "paradigm --segment, a 128 KiB stem" /dev/null --paradigm "$arg" --segment
  peak_under_bound "paradigm --tsv --segment, a 128 KiB stem" /dev/null --paradigm "$arg" --tsv \
    --segment
fi

# Out of memory: the smallest address-space limit (ulimit -v) under which a
# short line goes through, then a 1 MiB line under it. Every line mode ends
# with status 3 and names the line that ran out, after the whole rows of the
# lines before it. Not under the sanitizers, which reserve terabytes.
out_of_memory() {  # NAME ARGS...: line 1 is short, line 2 is 1 MiB long
  local name=$1 limit=
  shift
  for kib in $(seq 4096 1024 65536); do
    if (ulimit -v "$kib" && "$forms" "$@" <"$work/short" >/dev/null 2>&1); then
      limit=$((kib + 1024))
      break
    fi
  done
  [ -n "$limit" ] || { fail "$name: runs under no limit up to 64 MiB"; return; }
  (ulimit -v "$limit" && exec "$forms" "$@") <"$work/oom" >"$work/out" 2>"$work/err"
  local status=$?
  [ "$status" = 3 ] || fail "$name: status $status under ulimit -v $limit, want 3"
  grep -qx 'tarnel-forms: line 2: out of memory; the rest of the input is not read' "$work/err" ||
    fail "$name: stderr '$(head -c 300 "$work/err")'"
  "$forms" "$@" <"$work/short" >"$work/short.out" 2>/dev/null
  cmp -s "$work/out" "$work/short.out" || fail "$name: the first line's rows did not all arrive whole"
}
if [ "$check_memory" = 1 ]; then
  ta_row=$(printf 'ta\t1\t8')
  ta_long=$(head -c 1048000 < <(yes ta | tr -d '\n'))
  printf '%s\n' "$ta_row" >"$work/short"
  printf '%s\n%s\t1\t8\n' "$ta_row" "$ta_long" >"$work/oom"
  out_of_memory "batch, out of memory on line 2" --batch
  out_of_memory "batch --segment, out of memory on line 2" --batch --segment
  printf 'ta\n' >"$work/short"
  printf 'ta\n%s\n' "$ta_long" >"$work/oom"
  out_of_memory "expand, out of memory on line 2" --expand
  out_of_memory "expand --segment, out of memory on line 2" --expand --segment
fi

if [ "$failures" -ne 0 ]; then
  echo "io_fault_test: $failures failure(s)"
  exit 1
fi
echo "io_fault_test: all checks passed"
