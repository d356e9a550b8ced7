#!/usr/bin/env bash
# Runs every example of the README's console blocks against the built
# programs and compares what it prints, line for line, so that the README
# cannot drift from the program. In a block, a line "$ COMMAND" is run with
# bash in the repository's root, with the built programs first on PATH; the
# lines after it, up to the next "$ " line or the end of the block, are
# what it must print (stdout; stderr only where the command sends it there).
# Usage: readme_test.sh README BIN_DIR
set -uo pipefail
readme=$1
bin=$2
root=$(cd "$(dirname "$readme")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
examples=0

run_example() {  # COMMAND EXPECTED_FILE
  local got
  got=$(cd "$root" && PATH="$bin:$PATH" bash -c "$1" 2>/dev/null)
  examples=$((examples + 1))
  if [ "$got" != "$(cat "$2")" ]; then
    echo "FAIL README example: \$ $1"
    diff <(cat "$2") <(printf '%s\n' "$got") | head -n 10
    failures=$((failures + 1))
  fi
}

in_block=0
command=
: >"$work/expected"
while IFS= read -r line; do
  if [ "$in_block" = 0 ]; then
    [ "$line" = '```console' ] && in_block=1
    continue
  fi
  if [ "$line" = '```' ] || [[ "$line" == '$ '* ]]; then
    [ -n "$command" ] && run_example "$command" "$work/expected"
    command=
    : >"$work/expected"
    if [ "$line" = '```' ]; then
      in_block=0
    else
      command=${line#'$ '}
    fi
    continue
  fi
  printf '%s\n' "$line" >>"$work/expected"
done <"$readme"

[ "$examples" -ge 1 ] || { echo "FAIL no README examples found"; failures=$((failures + 1)); }
if [ "$failures" -ne 0 ]; then
  echo "readme_test: $failures of $examples examples failed"
  exit 1
fi
echo "readme_test: all $examples README examples give what the README shows"
