#!/usr/bin/env bash
# Outputs as data: each case of `cases` runs the built tarnel-forms and must
# give, byte for byte, the stdout in expected/NAME.out, the stderr in
# expected/NAME.err and the exit status of its row.
#
# A row of `cases` is NAME TAB STATUS TAB COMMAND; COMMAND is run by bash in
# this folder with $forms set to the program, so it may read input/ files,
# pipe, or redirect. To add a case: add its row, run
#   run_golden.sh TARNEL_FORMS --update
# which writes the expected files of every case from the program as it is,
# and read the diff of expected/ before committing it.
# Usage: run_golden.sh TARNEL_FORMS [--update]
set -uo pipefail
forms=$(readlink -f "$1")
export forms
update=0
[ "${2:-}" = --update ] && update=1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8
failures=0
cases=0

while IFS=$'\t' read -r name want_status command; do
  [ -z "$name" ] || [[ "$name" == '#'* ]] && continue
  cases=$((cases + 1))
  (cd "$here" && bash -c "$command") >"$work/out" 2>"$work/err"
  status=$?
  if [ "$update" = 1 ]; then
    cp "$work/out" "$here/expected/$name.out"
    cp "$work/err" "$here/expected/$name.err"
    [ "$status" = "$want_status" ] || echo "NOTE $name: status $status, the table says $want_status"
    continue
  fi
  problems=()
  [ "$status" = "$want_status" ] || problems+=("status $status, want $want_status")
  cmp -s "$work/out" "$here/expected/$name.out" || problems+=("stdout differs")
  cmp -s "$work/err" "$here/expected/$name.err" || problems+=("stderr differs")
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "FAIL $name: ${problems[*]}"
    echo "  \$ $command"
    diff <(cat "$here/expected/$name.out" "$here/expected/$name.err" 2>&1) \
      <(cat "$work/out" "$work/err") | head -n 8 | sed 's/^/  /'
  fi
done <"$here/cases"

[ "$cases" -ge 1 ] || { echo "FAIL no cases read"; exit 1; }
if [ "$failures" -ne 0 ]; then
  echo "golden: $failures of $cases cases failed"
  exit 1
fi
echo "golden: all $cases cases give their expected output"
